#pragma once
// Text values under one settings key of the current user. The key must exist already: this
// helper never creates it (the install step does).

#include <string>

#include "platform/system/RegistryKey.h"

namespace kv {

class CRegHelper {
public:
    CRegHelper(const std::string& subKey, RegistryRoot root);
    virtual ~CRegHelper() = default;
    CRegHelper(const CRegHelper&) = delete;
    CRegHelper& operator=(const CRegHelper&) = delete;

    bool IsOpen() const { return m_hKey.IsOpen(); }
    RegistryRoot Root() const { return m_hRootKey; }

    // Stores the text (a multi-string is kept as the same text). Nothing happens when the key is
    // not open; a failed write gives the debug output "Unable to save to registry\n".
    void SetStringValue(const std::string& name, const std::string& text, bool multiString = false);

    // 1 and the text when found; 0 with `text` unchanged otherwise. A value that cannot be read
    // gives the debug output "Unable to query registry\n"; a key that is not open, nothing.
    int QueryStringValue(const std::string& name, std::string& text) const;

private:
    RegistryRoot m_hRootKey;
    RegistryKey m_hKey;
};

}  // namespace kv
