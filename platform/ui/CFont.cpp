#include "platform/ui/CFont.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace kv {

BOOL CFont::CreateFont(int height, int, int, int, int weight, BYTE italic, BYTE underline, BYTE,
                       BYTE, BYTE, BYTE, BYTE, BYTE, const std::string& face) {
    m_height = height;
    m_weight = weight <= 0 ? FW_NORMAL : std::clamp(weight, 100, 900);
    m_italic = italic != 0;
    m_underline = underline != 0;
    m_face = face;
    m_created = true;
    return TRUE;
}

BOOL CFont::Create(int height, int weight, const std::string& face, bool italic) {
    return CreateFont(height, 0, 0, 0, weight, italic ? 1 : 0, 0, 0, 0, 0, 0, 0, 0, face);
}

BOOL CFont::DeleteObject() {
    const bool was = m_created;
    m_created = false;
    return was ? TRUE : FALSE;
}

std::string CFont::LinuxFace(const std::string& windowsFace) {
    std::string f;
    for (char c : windowsFace) f.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    // Liberation Sans keeps the metrics of the Windows sans faces, so texts fit their controls.
    if (f == "microsoft sans serif" || f == "ms sans serif" || f == "ms shell dlg" ||
        f == "ms shell dlg 2" || f == "arial" || f == "helvetica" || f.empty()) {
        return "Liberation Sans";
    }
    if (f == "tahoma" || f == "verdana" || f == "segoe ui") return "DejaVu Sans";
    if (f == "courier new" || f == "courier") return "Liberation Mono";
    if (f == "times new roman") return "Liberation Serif";
    return windowsFace;
}

int CFont::PixelSize() const {
    if (m_height < 0) return -m_height;
    if (m_height == 0) return 11;
    // A cell height includes the internal leading; the sans faces' em is about 1/1.15 of it.
    return std::max(1, static_cast<int>(std::lround(m_height / 1.15)));
}

}  // namespace kv
