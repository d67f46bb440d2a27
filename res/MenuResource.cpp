#include "res/MenuResource.h"

#include <sstream>

#include "res/TextTokens.h"

namespace kv::res {

ParseResult ParseMenuTemplate(const std::string& text, MenuTemplate& out) {
    out = MenuTemplate{};
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    bool haveId = false;
    std::vector<std::vector<MenuItemTemplate>*> open{&out.popups};
    std::vector<Token> t;
    auto fail = [&](const std::string& what) {
        return ParseResult{false, "line " + std::to_string(lineNo) + ": " + what};
    };
    while (std::getline(in, line)) {
        ++lineNo;
        std::string err;
        if (!TextTokens::SplitLine(line, t, err)) return fail(err);
        if (t.empty()) continue;
        const std::string& kw = t[0].text;
        if (kw == "menu") {
            auto id = t.size() == 2 ? TextTokens::ToInt(t[1].text) : std::nullopt;
            if (!id || *id <= 0) return fail("menu needs a positive id");
            out.id = *id;
            haveId = true;
        } else if (kw == "popup") {
            if (t.size() != 2 || !t[1].quoted) return fail("popup needs one quoted caption");
            MenuItemTemplate p;
            p.kind = MenuItemTemplate::Kind::Popup;
            p.caption = t[1].text;
            open.back()->push_back(std::move(p));
            open.push_back(&open.back()->back().children);
        } else if (kw == "end") {
            if (open.size() < 2) return fail("end without popup");
            open.pop_back();
        } else if (kw == "separator") {
            if (open.size() < 2) return fail("separator outside a popup");
            MenuItemTemplate s;
            s.kind = MenuItemTemplate::Kind::Separator;
            open.back()->push_back(std::move(s));
        } else if (kw == "item") {
            if (t.size() < 3 || !t[2].quoted) return fail("item needs a command id and a quoted caption");
            auto id = TextTokens::ToInt(t[1].text);
            if (!id || *id <= 0 || *id > 65535) return fail("command id must be 1 to 65535");
            MenuItemTemplate it;
            it.commandId = static_cast<unsigned>(*id);
            it.caption = t[2].text;
            for (std::size_t k = 3; k < t.size(); ++k) {
                if (t[k].text == "checked") it.checked = true;
                else if (t[k].text == "grayed") it.grayed = true;
                else return fail("unknown flag \"" + t[k].text + "\"");
            }
            open.back()->push_back(std::move(it));
        } else {
            return fail("unknown statement \"" + kw + "\"");
        }
    }
    if (open.size() != 1) return ParseResult{false, "popup \"" + out.popups.back().caption + "\" has no end"};
    if (!haveId) return ParseResult{false, "no menu id"};
    return ParseResult{true, {}};
}

}  // namespace kv::res
