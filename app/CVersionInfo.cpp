/*
 * Builds the About box's version text from a version block, and only this program's own name
 * yields one, filled from the generated version constants. Load picks the name, reads the block,
 * copies its four numbers into the public fields, formats them and appends the special-build text
 * it gets through GetStringValue. Without a block, Load zeroes the numbers and clears the rest
 * through Reset. ReadVersionResource is virtual, so a derived class can supply blocks for other
 * files.
 */
#include "app/CVersionInfo.h"

#include <cstdio>

#include "app/VersionConstants.h"

namespace kv {

namespace {
// Stands for this program's own file name when no name is given.
constexpr const char* kOwnProgram = "kv210control";
}  // namespace

CVersionInfo::~CVersionInfo() = default;

std::optional<VersionResource> CVersionInfo::ReadVersionResource(const std::string& fileName) const {
    // The comparison is exact, so any other name, including a path to this program, gives no
    // block.
    if (fileName != kOwnProgram) return std::nullopt;
    return VersionResource{version::kMajor, version::kMinor, version::kBuild, version::kRevision,
                           version::kSpecialBuild};
}

std::string CVersionInfo::Load(const char* fileName, bool shortForm) {
    m_strFileName = fileName != nullptr ? fileName : kOwnProgram;
    m_strVersion.clear();
    std::optional<VersionResource> block = ReadVersionResource(m_strFileName);
    if (!block) {
        m_nMajor = m_nMinor = m_nBuild = m_nRevision = 0;
        // Reset also clears m_strFileName, so after a failed load the name is not kept and the
        // returned text is empty.
        Reset();
        return m_strVersion;
    }
    m_block = std::move(block);
    m_nMajor = m_block->major;
    m_nMinor = m_block->minor;
    m_nBuild = m_block->build;
    m_nRevision = m_block->revision;
    char text[64];
    if (shortForm) std::snprintf(text, sizeof text, " %u.%u", m_nMajor, m_nMinor);
    else std::snprintf(text, sizeof text, " %u.%u.%u.%u", m_nMajor, m_nMinor, m_nBuild, m_nRevision);
    m_strVersion = text;
    const char* special = GetStringValue("SpecialBuild");
    m_strSpecialBuild = special != nullptr ? special : "";
    m_strVersion += " " + m_strSpecialBuild;
    return m_strVersion;
}

const char* CVersionInfo::GetStringValue(const std::string& name, unsigned, unsigned) const {
    if (!m_block) return nullptr;
    // Language and code page are ignored. The pointer stays valid until the block is replaced or
    // reset.
    if (name == "SpecialBuild" && !m_block->specialBuild.empty()) return m_block->specialBuild.c_str();
    return nullptr;
}

void CVersionInfo::Reset() {
    m_block.reset();
    m_bLoaded = 0;
    m_strVersion.clear();
    m_strFileName.clear();
    m_strSpecialBuild.clear();
}

}  // namespace kv
