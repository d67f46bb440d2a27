#include "app/CRegHelper.h"

#include "platform/system/DebugOutput.h"

namespace kv {

namespace {
// A query reads into a buffer of this size, its last byte kept for the terminating zero.
constexpr std::size_t kQueryBuffer = 4096;
}  // namespace

CRegHelper::CRegHelper(const std::string& subKey, RegistryRoot root)
    : m_hRootKey(root), m_hKey(root, subKey) {}

void CRegHelper::SetStringValue(const std::string& name, const std::string& text, bool) {
    if (!m_hKey.IsOpen()) return;
    if (!m_hKey.Set(name, text)) DebugOutput("Unable to save to registry\n");
}

int CRegHelper::QueryStringValue(const std::string& name, std::string& text) const {
    if (!m_hKey.IsOpen()) return 0;
    const auto value = m_hKey.Query(name);
    if (!value || value->size() >= kQueryBuffer) {
        DebugOutput("Unable to query registry\n");
        return 0;
    }
    // Read as a zero-terminated text, as it was stored.
    text = value->substr(0, value->find('\0'));
    return 1;
}

}  // namespace kv
