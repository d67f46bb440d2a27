/*
 * Turns dialog template text into a DialogTemplate. ParseDialogTemplate hands each non-empty
 * line's tokens to a callback through TextTokens::ReadStatements. The callback sets the dialog's
 * fields, appends each control statement as a ControlTemplate and attaches item statements to the
 * last control appended. The kKinds table maps keywords to kinds while parsing, and
 * ControlKindName uses it to map kinds back to keywords. The first failing statement stops the
 * parse.
 */
#include "res/DialogTemplate.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "res/TextTokens.h"

namespace kv::res {

namespace {

// One entry per ControlKind enumerator, 19 in all, with distinct names; a kind added to the enum
// without an entry here is rejected by the parser and named "?" by ControlKindName.
constexpr std::array<std::pair<const char*, ControlKind>, 19> kKinds{{
    {"text", ControlKind::Text},
    {"icon", ControlKind::Icon},
    {"bitmap", ControlKind::Bitmap},
    {"owner", ControlKind::OwnerDrawn},
    {"group", ControlKind::GroupBox},
    {"button", ControlKind::PushButton},
    {"defbutton", ControlKind::DefPushButton},
    {"check", ControlKind::CheckBox},
    {"radio", ControlKind::RadioButton},
    {"vslider", ControlKind::SliderVertical},
    {"hslider", ControlKind::SliderHorizontal},
    {"vprogress", ControlKind::ProgressVertical},
    {"hprogress", ControlKind::ProgressHorizontal},
    {"list", ControlKind::ListBox},
    {"combo", ControlKind::ComboBox},
    {"edit", ControlKind::Edit},
    {"hline", ControlKind::LineHorizontal},
    {"vline", ControlKind::LineVertical},
    {"frame", ControlKind::EtchedFrame},
}};

// Returns false for a word it does not know. Flags apply in order, so "center right" leaves Right
// alignment, and repeating a flag is harmless. The "group" flag sets groupStart and has nothing to
// do with the group kind.
bool ApplyFlag(const std::string& flag, ControlTemplate& c) {
    if (flag == "hidden") c.visible = false;
    else if (flag == "disabled") c.enabled = false;
    else if (flag == "notify") c.notify = true;
    else if (flag == "group") c.groupStart = true;
    else if (flag == "tabstop") c.tabStop = true;
    else if (flag == "border") c.border = true;
    else if (flag == "center") c.align = TextAlign::Center;
    else if (flag == "right") c.align = TextAlign::Right;
    else if (flag.rfind("image=", 0) == 0) {
        // The text after "image=": "image=" alone, "image=0" and "image=-3" all fail here and turn
        // into an unknown-flag error.
        auto v = TextTokens::ToInt(flag.substr(6));
        if (!v || *v <= 0) return false;
        c.imageId = *v;
    } else {
        return false;
    }
    return true;
}

}  // namespace

// Linear scan that returns the first match; since id 0 may repeat, Find(0) gives the first such
// control.
const ControlTemplate* DialogTemplate::Find(int controlId) const {
    for (const auto& c : controls) {
        if (c.id == controlId) return &c;
    }
    return nullptr;
}

bool IsEtched(ControlKind kind) {
    return kind == ControlKind::LineHorizontal || kind == ControlKind::LineVertical || kind == ControlKind::EtchedFrame;
}

const char* ControlKindName(ControlKind kind) {
    for (const auto& [name, k] : kKinds) {
        if (k == kind) return name;
    }
    return "?";
}

// Resets out first, so nothing from an earlier parse survives. Dialog and size are tracked by
// flags because their default 0 cannot be told apart from an absent statement; caption and font
// keep their defaults when absent. A repeated statement of any of these overwrites the earlier
// one.
ParseResult ParseDialogTemplate(const std::string& text, DialogTemplate& out) {
    out = DialogTemplate{};
    bool haveId = false;
    bool haveSize = false;
    const auto error = TextTokens::ReadStatements(
        text, [&](const std::vector<Token>& t) -> std::optional<std::string> {
            const std::string& kw = t[0].text;
            // t is never empty here because ReadStatements skips blank and comment-only lines. A
            // quoted first token is refused even if its text is a keyword.
            if (t[0].quoted) return "a statement starts with a keyword";
            if (kw == "dialog") {
                auto id = t.size() == 2 ? TextTokens::ToInt(t[1].text) : std::nullopt;
                if (!id || *id <= 0) return "dialog needs a positive id";
                out.id = *id;
                haveId = true;
            } else if (kw == "caption") {
                if (t.size() != 2 || !t[1].quoted) return "caption needs one quoted string";
                out.caption = t[1].text;
            } else if (kw == "size") {
                auto w = t.size() == 3 ? TextTokens::ToInt(t[1].text) : std::nullopt;
                auto h = t.size() == 3 ? TextTokens::ToInt(t[2].text) : std::nullopt;
                if (!w || !h || *w <= 0 || *h <= 0) return "size needs a positive width and height";
                out.width = *w;
                out.height = *h;
                haveSize = true;
            } else if (kw == "font") {
                auto px = t.size() == 3 ? TextTokens::ToInt(t[2].text) : std::nullopt;
                if (!px || !t[1].quoted || *px <= 0) return "font needs a quoted face and a pixel height";
                out.fontFace = t[1].text;
                out.fontPixels = *px;
            } else if (kw == "control") {
                // The keyword plus seven fields; every token past index 7 is a flag.
                if (t.size() < 8) return "control needs id, kind, caption, x, y, width, height";
                ControlTemplate c;
                auto id = TextTokens::ToInt(t[1].text);
                if (!id || *id < 0 || *id > 65535) return "control id must be 0 to 65535";
                // Code finds a control by its id: two of one id would leave one unreachable.
                if (*id != 0 && out.Find(*id) != nullptr) return "control id " + t[1].text + " is used twice";
                c.id = *id;
                bool known = false;
                // No break is needed because the names are distinct; a kind written in quotes
                // matches nothing.
                for (const auto& [name, k] : kKinds) {
                    if (t[2].text == name && !t[2].quoted) {
                        c.kind = k;
                        known = true;
                    }
                }
                if (!known) return "unknown control kind \"" + t[2].text + "\"";
                if (!t[3].quoted) return "control caption must be quoted";
                c.caption = t[3].text;
                std::array<int, 4> geo{};
                for (int k = 0; k < 4; ++k) {
                    auto v = TextTokens::ToInt(t[4 + k].text);
                    if (!v) return "control geometry must be whole numbers";
                    geo[k] = *v;
                }
                // Only size is checked: x and y may be negative, and a zero width or height
                // passes.
                if (geo[2] < 0 || geo[3] < 0) return "control width and height cannot be negative";
                c.x = geo[0];
                c.y = geo[1];
                c.width = geo[2];
                c.height = geo[3];
                for (std::size_t k = 8; k < t.size(); ++k) {
                    if (t[k].quoted || !ApplyFlag(t[k].text, c)) return "unknown flag \"" + t[k].text + "\"";
                }
                out.controls.push_back(std::move(c));
            } else if (kw == "item") {
                if (t.size() != 2 || !t[1].quoted) return "item needs one quoted string";
                // Items join whichever control was appended last, so every item line after a combo
                // or list, up to the next control, becomes one of its items.
                if (out.controls.empty()) return "item before any control";
                const ControlKind k = out.controls.back().kind;
                if (k != ControlKind::ComboBox && k != ControlKind::ListBox) {
                    return "items belong to combo and list controls";
                }
                out.controls.back().items.push_back(t[1].text);
            } else {
                return "unknown statement \"" + kw + "\"";
            }
            return std::nullopt;
        });
    if (error) return ParseResult{false, *error};
    if (!haveId) return ParseResult{false, "no dialog id"};
    if (!haveSize) return ParseResult{false, "no size"};
    return ParseResult{true, {}};
}

}  // namespace kv::res
