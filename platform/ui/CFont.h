#pragma once
// A font as the dialogs describe it: pixel height, weight and face. Windows faces the dialogs
// name are drawn with a metric-compatible Linux face (see LinuxFace); size and weight are kept.

#include <string>

#include "platform/ui/UiTypes.h"

namespace kv {

constexpr int FW_NORMAL = 400;
constexpr int FW_MEDIUM = 500;
constexpr int FW_BOLD = 700;

class CFont {
public:
    CFont() = default;
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;

    // The parameters of the classic font call; the ones a Linux face has no use for (width,
    // escapement, character set, precision, quality, pitch) are accepted and ignored. A positive
    // height is the cell height, a negative one the character height, both in pixels.
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                    BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                    BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, const std::string& face);
    BOOL Create(int height, int weight, const std::string& face, bool italic = false);
    BOOL DeleteObject();
    bool IsCreated() const { return m_created; }

    int Height() const { return m_height; }
    int Weight() const { return m_weight; }
    bool Italic() const { return m_italic; }
    bool Underline() const { return m_underline; }
    const std::string& Face() const { return m_face; }
    // The face actually used here, e.g. "Liberation Sans" for "Microsoft Sans Serif".
    std::string LinuxFace() const { return LinuxFace(m_face); }
    static std::string LinuxFace(const std::string& windowsFace);
    // Pixel size of the character body (the em) for this font's height.
    int PixelSize() const;

private:
    bool m_created = false;
    int m_height = 0;
    int m_weight = FW_NORMAL;
    bool m_italic = false;
    bool m_underline = false;
    std::string m_face;
};

}  // namespace kv
