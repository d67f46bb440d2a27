#pragma once
// The width a window needs to show its whole title. The desktop draws the title bar in its own
// font, beside the window's icon and buttons; a window narrower than that gets its title cut
// short. Boxes are made at least this wide; the drawing checks hold every dialog to it.

#include <QString>

namespace kv::ui {

// The title in the desktop's title-bar font, and room for the window's icon and three buttons.
int WindowTitleWidth(const QString& title);

}  // namespace kv::ui
