#pragma once
// Makes writes fail part-way for as long as it lives: files of this process cannot grow beyond
// `bytes`, and the write that would pass the limit fails with an error instead of stopping the
// process. Works for any user, root included, so a test can show what a failed save leaves behind.

#include <cstddef>

namespace kv::test {

class FileSizeLimit {
public:
    explicit FileSizeLimit(std::size_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long long previousSoft_;
    void (*previousHandler_)(int);
};

}  // namespace kv::test
