/*
 * Turns parsed dialog and menu templates back into template text for the tests, in the order the
 * parsers read it. A dialog becomes its dialog, caption, size and font lines, then one control
 * line per control, each followed by its item lines. A menu becomes its menu line and then its
 * entries, each popup's children written between popup and end. Quoted turns every caption into a
 * string literal the reader accepts, so the written text can be parsed again.
 */
#include "tests/res/TemplateWriter.h"

#include <sstream>

namespace kv::res::test {

namespace {

// Only quote, backslash, newline, carriage return and tab are escaped; every other byte is copied
// as it is. For example a"b becomes "a\"b" and a line break becomes \n.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: out += c;
        }
    }
    return out + "\"";
}

// Only flags that differ from the defaults are written: hidden when not visible, disabled when not
// enabled, and the rest when set. Left alignment writes no word, and imageId 0 writes no image=,
// so parsing the line again gives back the same field values.
void WriteControl(std::ostringstream& out, const ControlTemplate& c) {
    out << "control " << c.id << ' ' << ControlKindName(c.kind) << ' ' << Quoted(c.caption) << ' ' << c.x << ' '
        << c.y << ' ' << c.width << ' ' << c.height;
    if (!c.visible) out << " hidden";
    if (!c.enabled) out << " disabled";
    if (c.notify) out << " notify";
    if (c.groupStart) out << " group";
    if (c.tabStop) out << " tabstop";
    if (c.border) out << " border";
    if (c.align == TextAlign::Center) out << " center";
    if (c.align == TextAlign::Right) out << " right";
    if (c.imageId != 0) out << " image=" << c.imageId;
    out << '\n';
    // Items follow their control's line because the reader adds each item to the control read just
    // before it.
    for (const std::string& item : c.items) out << "item " << Quoted(item) << '\n';
}

void WriteMenuItems(std::ostringstream& out, const std::vector<MenuItemTemplate>& items) {
    for (const MenuItemTemplate& item : items) {
        switch (item.kind) {
        case MenuItemTemplate::Kind::Separator: out << "separator\n"; break;
        case MenuItemTemplate::Kind::Command:
            out << "item " << item.commandId << ' ' << Quoted(item.caption);
            if (item.checked) out << " checked";
            if (item.grayed) out << " grayed";
            out << '\n';
            break;
        case MenuItemTemplate::Kind::Popup:
            out << "popup " << Quoted(item.caption) << '\n';
            // Recurses once per popup level, so the nesting of the written text matches the tree,
            // with one end for each popup.
            WriteMenuItems(out, item.children);
            out << "end\n";
            break;
        }
    }
}

}  // namespace

std::string WriteDialogTemplate(const DialogTemplate& dialog) {
    std::ostringstream out;
    out << "dialog " << dialog.id << '\n'
        << "caption " << Quoted(dialog.caption) << '\n'
        << "size " << dialog.width << ' ' << dialog.height << '\n'
        << "font " << Quoted(dialog.fontFace) << ' ' << dialog.fontPixels << '\n';
    for (const ControlTemplate& c : dialog.controls) WriteControl(out, c);
    return out.str();
}

std::string WriteMenuTemplate(const MenuTemplate& menu) {
    std::ostringstream out;
    out << "menu " << menu.id << '\n';
    WriteMenuItems(out, menu.popups);
    return out.str();
}

}  // namespace kv::res::test
