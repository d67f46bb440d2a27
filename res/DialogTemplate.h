#pragma once
// A dialog as authored in res/dialogs/<id>.dlg: caption, size, font and the controls in creation
// order. Creation order is stacking order (later controls lie on top), so overlapping controls
// are fine and intended.
//
// File format, one statement per line, '#' starts a comment, strings in double quotes with the
// escapes \" \\ \n \r \t:
//
//   dialog 900
//   caption "Layer demo"
//   size 480 360                      # client width and height in pixels
//   font "Microsoft Sans Serif" 11    # face and pixel height
//   #       id    kind      caption        x    y    w    h   flags
//   control 1001  button    "Apply"        10   40   80   24  tabstop
//   control 1010  combo     ""             10   80  120  120  tabstop
//   item "First"                          # an initial item of the control above
//
// Control ids are unique within a dialog, except 0, the id of statics that code never names.
// Kinds: text, icon, bitmap, owner, group, button, defbutton, check, radio, vslider, hslider,
// vprogress, hprogress, list, combo, edit, hline, vline, frame. Flags: hidden, disabled, notify,
// group, tabstop, center, right, border, and image=<picture id> for icon and bitmap statics.
//
// hline and vline are etched lines (the wires of the panels' diagrams): a dark stroke along the
// top (left) edge of the rectangle and a light one beside it, so give them a height (width) of 2.
// frame is an etched rectangle filled with the dialog's ground, so it hides the wire it sits on;
// its caption, when it has one, is drawn in its middle and greys when the frame is disabled (a
// block of a diagram). All three let the mouse through to what
// lies beneath unless they have the notify flag, and show and hide by id like any control.

#include <string>
#include <vector>

namespace kv::res {

enum class ControlKind {
    Text,
    Icon,
    Bitmap,
    OwnerDrawn,
    GroupBox,
    PushButton,
    DefPushButton,
    CheckBox,
    RadioButton,
    SliderVertical,
    SliderHorizontal,
    ProgressVertical,
    ProgressHorizontal,
    ListBox,
    ComboBox,
    Edit,
    LineHorizontal,
    LineVertical,
    EtchedFrame,
};

// The etched decoration kinds: hline, vline and frame.
bool IsEtched(ControlKind kind);

enum class TextAlign { Left, Center, Right };

struct ControlTemplate {
    int id = 0;
    ControlKind kind = ControlKind::Text;
    std::string caption;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool visible = true;
    bool enabled = true;
    bool notify = false;
    bool groupStart = false;
    bool tabStop = false;
    bool border = false;
    TextAlign align = TextAlign::Left;
    int imageId = 0;                 // icon and bitmap statics: the picture shown at creation
    std::vector<std::string> items;  // combo boxes and list boxes: initial items

    bool operator==(const ControlTemplate&) const = default;
};

struct DialogTemplate {
    int id = 0;
    std::string caption;
    int width = 0;
    int height = 0;
    std::string fontFace = "Microsoft Sans Serif";
    int fontPixels = 11;
    std::vector<ControlTemplate> controls;

    const ControlTemplate* Find(int controlId) const;
    bool operator==(const DialogTemplate&) const = default;
};

struct ParseResult {
    bool ok = false;
    std::string error;  // "line N: what is wrong" when not ok
};

// Parses one template file's text. On failure `out` is left in an unspecified state.
ParseResult ParseDialogTemplate(const std::string& text, DialogTemplate& out);

const char* ControlKindName(ControlKind kind);

}  // namespace kv::res
