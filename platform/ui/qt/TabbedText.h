#pragma once
// Texts that line up their columns with tab stops (the device identification report) were laid
// out for one dialog font; with any other the columns come out crooked. Such a text is shown as a
// table instead: each line a row, each tab-separated piece a cell, so the columns line up in the
// font the box uses. The words stay as they are; only the blanks around the tabs go.

#include <QString>

namespace kv::ui {

// True when the text has a tab to line up.
bool HasTabStops(const QString& text);

// The text as rich text: a table of the lines, cells split at runs of tabs (blanks around them
// trimmed); a line with fewer cells spans the rest of the row. Line breaks are "\n".
QString TabbedTextAsTable(const QString& text);

}  // namespace kv::ui
