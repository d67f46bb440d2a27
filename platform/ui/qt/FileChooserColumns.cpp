#include "platform/ui/qt/FileChooserColumns.h"

#include <QDateTime>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLocale>
#include <QMimeDatabase>
#include <QScreen>
#include <QStyleOptionViewItem>
#include <QTreeView>
#include <algorithm>

namespace kv::ui {

namespace {

// The detail view's columns, in the chooser's order.
enum Column { kName, kSize, kType, kDate, kColumns };

// The width a cell of the view needs for `text` (with a file's icon beside it in the name
// column), as the view's own items measure themselves.
int CellWidth(const QTreeView& view, const QString& text, bool icon) {
    QStyleOptionViewItem opt;
    opt.initFrom(&view);
    opt.font = view.font();
    opt.fontMetrics = view.fontMetrics();
    opt.text = text;
    opt.features = QStyleOptionViewItem::HasDisplay;
    if (icon) {
        const int side = view.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &view);
        opt.features |= QStyleOptionViewItem::HasDecoration;
        opt.decorationSize = view.iconSize().isValid() ? view.iconSize() : QSize(side, side);
    }
    return view.style()->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), &view).width();
}

}  // namespace

FileChooserColumns::FileChooserColumns(QFileDialog& chooser, const QString& proposedName, const QStringList& patterns)
    : chooser_(chooser), view_(chooser.findChild<QTreeView*>(QStringLiteral("treeView"))) {
    if (view_ == nullptr) return;
    samples_.resize(kColumns);
    samples_[kName] << proposedName;
    // The largest sizes the chooser writes before it moves to the next unit.
    const QLocale locale = QLocale::system();
    samples_[kSize] << locale.formattedDataSize(1023 * 1024 + 1023) << locale.formattedDataSize(qint64{999} << 20);
    const QMimeDatabase mimes;
    for (const QString& pattern : patterns) {
        if (!pattern.startsWith(QStringLiteral("*.")) || pattern == QStringLiteral("*.*")) continue;
        const QMimeType type = mimes.mimeTypeForFile(QStringLiteral("sample") + pattern.mid(1), QMimeDatabase::MatchExtension);
        samples_[kType] << (type.comment().isEmpty() ? type.name() : type.comment());
    }
    // Two digits wherever a date and a time can have them.
    samples_[kDate] << locale.toString(QDateTime(QDate(2024, 12, 28), QTime(20, 58, 58)), QLocale::ShortFormat);
    chooser.installEventFilter(this);
    if (auto* model = chooser.findChild<QFileSystemModel*>()) {
        // After the model has taken in what it read.
        connect(model, &QFileSystemModel::directoryLoaded, this, [this]() { Fit(); }, Qt::QueuedConnection);
    }
}

bool FileChooserColumns::eventFilter(QObject* watched, QEvent* event) {
    // The chooser's parts have their sizes by now, and it is not on the screen yet.
    if (watched == &chooser_ && event->type() == QEvent::Show) Fit();
    return QObject::eventFilter(watched, event);
}

std::vector<int> FileChooserColumns::Needs() const {
    const QHeaderView* header = view_->header();
    std::vector<int> needs(static_cast<std::size_t>(header->count()), 0);
    for (int column = 0; column < header->count(); ++column) {
        int need = std::max(header->sectionSizeHint(column),
                            // (The tree view keeps its own version of this measure protected.)
                            static_cast<const QAbstractItemView*>(view_)->sizeHintForColumn(column));
        if (column < static_cast<int>(samples_.size())) {
            for (const QString& text : samples_[static_cast<std::size_t>(column)]) {
                need = std::max(need, CellWidth(*view_, text, column == kName));
            }
        }
        needs[static_cast<std::size_t>(column)] = need;
    }
    return needs;
}

void FileChooserColumns::Fit() {
    QHeaderView* header = view_->header();
    const std::vector<int> needs = Needs();
    int last = -1;
    for (int visual = header->count() - 1; visual >= 0 && last < 0; --visual) {
        if (!header->isSectionHidden(header->logicalIndex(visual))) last = header->logicalIndex(visual);
    }
    int total = 0;
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column)) continue;
        const int need = needs[static_cast<std::size_t>(column)];
        // The last column stretches over what the others leave.
        if (column == last && header->stretchLastSection()) {
            total += need;
            continue;
        }
        if (header->sectionSize(column) < need) header->resizeSection(column, need);
        total += header->sectionSize(column);
    }
    const int room = view_->viewport()->width();
    if (total <= room) return;
    const QScreen* screen = chooser_.screen();
    const int most = screen != nullptr ? screen->availableGeometry().width() : chooser_.width() + total - room;
    const int width = std::min(chooser_.width() + total - room, most);
    if (width > chooser_.width()) chooser_.resize(width, chooser_.height());
}

}  // namespace kv::ui
