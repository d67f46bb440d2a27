#pragma once
// Keeps a file chooser's detail view (name, size, type, date) readable: the chooser opens with
// each column as wide as its header and entries like the tool's own need (a recording's long
// name, a size in KiB, the types its filters offer, a date with seconds), and wide enough to
// show all four without scrolling; once it has read its folder it widens them to every entry
// there. Left to itself the chooser cut them to "462…KiB" and "WA…io". Columns and chooser only
// ever grow, so a width the user gave them stays; the chooser never grows past the screen.

#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

class QFileDialog;
class QTreeView;

namespace kv::ui {

class FileChooserColumns final : public QObject {
public:
    // `proposedName` is the name the chooser offers; `patterns` the filters' patterns ("*.wav").
    // Made before the chooser runs, kept while it runs.
    FileChooserColumns(QFileDialog& chooser, const QString& proposedName, const QStringList& patterns);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Each column's width for its header, the samples and the entries read so far.
    std::vector<int> Needs() const;
    void Fit();

    QFileDialog& chooser_;
    QTreeView* view_ = nullptr;
    std::vector<QStringList> samples_;  // per column
};

}  // namespace kv::ui
