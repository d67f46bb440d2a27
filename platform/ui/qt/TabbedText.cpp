#include "platform/ui/qt/TabbedText.h"

#include <QStringList>
#include <algorithm>
#include <vector>

namespace kv::ui {

namespace {

// The cells of one line: the pieces between tabs, trimmed, empty ones dropped (a run of tabs and
// blanks is one gap). A line without tabs is one cell, kept as it is.
QStringList Cells(const QString& line) {
    if (!line.contains(QLatin1Char('\t'))) return {line};
    QStringList cells;
    for (const QString& piece : line.split(QLatin1Char('\t'))) {
        const QString cell = piece.trimmed();
        if (!cell.isEmpty()) cells << cell;
    }
    return cells;
}

QString Cell(const QString& text, int span, bool last) {
    // Blanks inside a cell are kept (pre), and a gap separates it from the next column.
    QString html = QStringLiteral("<td style=\"white-space:pre;%1\"%2>")
                       .arg(last ? QString() : QStringLiteral("padding-right:16px;"))
                       .arg(span > 1 ? QStringLiteral(" colspan=\"%1\"").arg(span) : QString());
    html += text.isEmpty() ? QStringLiteral("&nbsp;") : text.toHtmlEscaped();
    html += QStringLiteral("</td>");
    return html;
}

}  // namespace

bool HasTabStops(const QString& text) { return text.contains(QLatin1Char('\t')); }

QString TabbedTextAsTable(const QString& text) {
    std::vector<QStringList> rows;
    int columns = 1;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        rows.push_back(Cells(line));
        columns = std::max(columns, static_cast<int>(rows.back().size()));
    }
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\">");
    for (const QStringList& cells : rows) {
        html += QStringLiteral("<tr>");
        const int n = std::max(1, static_cast<int>(cells.size()));
        for (int i = 0; i < n; ++i) {
            const bool last = i == n - 1;
            html += Cell(i < cells.size() ? cells[i] : QString(), last ? columns - i : 1, last);
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    return html;
}

}  // namespace kv::ui
