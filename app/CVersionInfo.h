#pragma once
// The version of a program file as the About box shows it: " major.minor" (short form) or
// " major.minor.build.revision", then " " and the special-build text. This program's own version
// comes from the constants CMake generates; other files carry no version here.

#include <cstdint>
#include <optional>
#include <string>

namespace kv {

// What a file's version block holds, as far as this tool reads it.
struct VersionResource {
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
    std::uint32_t build = 0;
    std::uint32_t revision = 0;
    std::string specialBuild;
};

class CVersionInfo {
public:
    CVersionInfo() = default;
    virtual ~CVersionInfo();

    // `fileName` nullptr: this program. Returns the version text (empty when the file has no
    // version block). Read again on every call.
    std::string Load(const char* fileName, bool shortForm);
    // A string value of the block last read ("SpecialBuild" is the one kept); nullptr when
    // there is none or it is empty. Language and code page are those of the block's one table.
    const char* GetStringValue(const std::string& name, unsigned language = 1033, unsigned codePage = 1200) const;
    void Reset();

    std::uint32_t m_nMajor = 0;
    std::uint32_t m_nMinor = 0;
    std::uint32_t m_nBuild = 0;
    std::uint32_t m_nRevision = 0;
    int m_bLoaded = 0;
    std::string m_strVersion;
    std::string m_strFileName;
    std::string m_strSpecialBuild;

protected:
    // The version block of a file; nullopt when it has none.
    virtual std::optional<VersionResource> ReadVersionResource(const std::string& fileName) const;

private:
    std::optional<VersionResource> m_block;
};

}  // namespace kv
