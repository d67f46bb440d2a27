/*
 * Lowers the process's soft file-size limit to `bytes` and ignores SIGXFSZ, so a write past the
 * limit fails with an error instead of ending the process; the destructor restores both.
 */
#include "tests/support/FileSizeLimit.h"

#include <sys/resource.h>

#include <csignal>

namespace kv::test {

FileSizeLimit::FileSizeLimit(std::size_t bytes) {
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lim{};
    getrlimit(RLIMIT_FSIZE, &lim);
    previousSoft_ = lim.rlim_cur;
    // Only the soft limit changes; the hard limit stays as read.
    lim.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lim);
}

FileSizeLimit::~FileSizeLimit() {
    rlimit lim{};
    getrlimit(RLIMIT_FSIZE, &lim);
    lim.rlim_cur = static_cast<rlim_t>(previousSoft_);
    setrlimit(RLIMIT_FSIZE, &lim);
    std::signal(SIGXFSZ, previousHandler_);
}

}  // namespace kv::test
