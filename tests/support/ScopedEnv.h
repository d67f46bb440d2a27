#pragma once
// An environment variable set (or unset) for the life of the object, as it was afterwards.

#include <optional>
#include <string>

namespace kv::test {

class ScopedEnv {
public:
    // `value` null: the variable is unset.
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

}  // namespace kv::test
