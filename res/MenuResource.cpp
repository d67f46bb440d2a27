/*
 * Builds a menu tree from menu text, one statement per line, through TextTokens::ReadStatements.
 * The open stack holds the item lists being filled. Its bottom is the bar; each popup statement
 * appends a popup and pushes that popup's children list, and end pops it. Items and separators
 * therefore land in the innermost open popup. Command items may sit on the bar itself; separators
 * may not.
 */
#include "res/MenuResource.h"

#include <optional>
#include <string>
#include <vector>

#include "res/TextTokens.h"

namespace kv::res {

namespace {
// Far deeper than any menu a person can use; the cap keeps a broken or hostile file from nesting
// popups until taking the tree down overflows the stack.
constexpr std::size_t kMaxPopupDepth = 32;
}  // namespace

ParseResult ParseMenuTemplate(const std::string& text, MenuTemplate& out) {
    out = MenuTemplate{};
    bool haveId = false;
    // Pointers into the nested vectors stay valid because items are only appended to the top list,
    // and no deeper list is open while that happens.
    std::vector<std::vector<MenuItemTemplate>*> open{&out.popups};
    const auto error = TextTokens::ReadStatements(
        text, [&](const std::vector<Token>& t) -> std::optional<std::string> {
            const std::string& kw = t[0].text;
            if (kw == "menu") {
                auto id = t.size() == 2 ? TextTokens::ToInt(t[1].text) : std::nullopt;
                if (!id || *id <= 0) return "menu needs a positive id";
                out.id = *id;
                haveId = true;
            } else if (kw == "popup") {
                if (t.size() != 2 || !t[1].quoted) return "popup needs one quoted caption";
                // open holds the bar plus one list per open popup. With 32 popups open its size is
                // 33, so a 33rd nested popup is refused.
                if (open.size() > kMaxPopupDepth) {
                    return "popups nest deeper than " + std::to_string(kMaxPopupDepth) + " levels";
                }
                MenuItemTemplate p;
                p.kind = MenuItemTemplate::Kind::Popup;
                p.caption = t[1].text;
                open.back()->push_back(std::move(p));
                open.push_back(&open.back()->back().children);
            } else if (kw == "end") {
                // A size of 1 means only the bar is open.
                if (open.size() < 2) return "end without popup";
                open.pop_back();
            } else if (kw == "separator") {
                if (open.size() < 2) return "separator outside a popup";
                MenuItemTemplate s;
                s.kind = MenuItemTemplate::Kind::Separator;
                open.back()->push_back(std::move(s));
            } else if (kw == "item") {
                if (t.size() < 3 || !t[2].quoted) return "item needs a command id and a quoted caption";
                auto id = TextTokens::ToInt(t[1].text);
                if (!id || *id <= 0 || *id > 65535) return "command id must be 1 to 65535";
                MenuItemTemplate it;
                it.commandId = static_cast<unsigned>(*id);
                it.caption = t[2].text;
                for (std::size_t k = 3; k < t.size(); ++k) {
                    if (t[k].text == "checked") it.checked = true;
                    else if (t[k].text == "grayed") it.grayed = true;
                    else return "unknown flag \"" + t[k].text + "\"";
                }
                open.back()->push_back(std::move(it));
            } else {
                return "unknown statement \"" + kw + "\"";
            }
            return std::nullopt;
        });
    if (error) return ParseResult{false, *error};
    // Leftover open lists mean a popup on the bar was never closed. out.popups.back() is that
    // outermost popup, and it is named even when the missing end belongs to a popup inside it.
    if (open.size() != 1) return ParseResult{false, "popup \"" + out.popups.back().caption + "\" has no end"};
    if (!haveId) return ParseResult{false, "no menu id"};
    return ParseResult{true, {}};
}

}  // namespace kv::res
