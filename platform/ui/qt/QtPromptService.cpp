#include "platform/ui/qt/QtPromptService.h"

#include <QApplication>
#include <QBackingStore>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QStringList>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/FileFilter.h"
#include "platform/ui/qt/FileChooserColumns.h"
#include "platform/ui/qt/TabbedText.h"
#include "platform/ui/qt/WindowRegistry.h"
#include "platform/ui/qt/WindowTitleWidth.h"

namespace kv::ui {

namespace {

// Beside its text a box has its icon and margins; a text wider than the screen less these wraps.
constexpr int kRoomBesideText = 160;

// A box is as wide as its longest line and its title need: left to itself it would wrap a long
// line, cut off a table that cannot wrap, and leave the desktop to shorten a long title.
void FitWidth(QMessageBox& box) {
    box.ensurePolished();
    const int screenWidth = box.screen() != nullptr ? box.screen()->availableGeometry().width() : 1024;
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        label->ensurePolished();
        QTextDocument doc;
        doc.setDefaultFont(label->font());
        doc.setDocumentMargin(0);
        if (label->textFormat() == Qt::RichText) {
            doc.setHtml(label->text());
        } else {
            doc.setPlainText(label->text());
        }
        const int need = static_cast<int>(std::ceil(doc.size().width()));
        label->setMinimumWidth(std::min(need, screenWidth - kRoomBesideText));
    }
    // The buttons' row spans the whole box.
    if (auto* buttons = box.findChild<QDialogButtonBox*>()) {
        const QMargins margins = box.layout() != nullptr ? box.layout()->contentsMargins() : QMargins();
        const int need = std::min(WindowTitleWidth(box.windowTitle()), screenWidth);
        buttons->setMinimumWidth(std::max(0, need - margins.left() - margins.right()));
    }
}

// The boxes nobody waits for that were shown.
std::vector<QPointer<QMessageBox>>& UnwaitedBoxes() {
    static std::vector<QPointer<QMessageBox>> boxes;
    return boxes;
}

// Title, text, icon, buttons and width of a box as the style asks for them.
void Prepare(QMessageBox& box, const std::string& text, const std::string& title, unsigned style) {
    box.setWindowTitle(QString::fromStdString(title));
    // The texts carry their own line breaks ("\n\r" included) and trailing blanks.
    QString t = QString::fromStdString(text);
    t.remove(QLatin1Char('\r'));
    if (HasTabStops(t)) {
        box.setTextFormat(Qt::RichText);
        box.setText(TabbedTextAsTable(t));
    } else {
        // Never taken for markup, whatever the text holds.
        box.setTextFormat(Qt::PlainText);
        box.setText(t);
    }
    switch (style & 0xF0) {
        case MB_ICONHAND: box.setIcon(QMessageBox::Critical); break;
        case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
        case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
        case MB_ICONASTERISK: box.setIcon(QMessageBox::Information); break;
        default: break;
    }
    switch (style & 0x0F) {
        case MB_OKCANCEL:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box.setEscapeButton(QMessageBox::Cancel);
            break;
        case MB_YESNO:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setEscapeButton(QMessageBox::NoButton);
            break;
        default:
            box.setStandardButtons(QMessageBox::Ok);
            break;
    }
    FitWidth(box);
}

// Without a compositor nothing keeps the picture of what a prompt covered: once it closes, the
// windows under it still show it until they answer the window system's expose, and the caller may
// go straight on to work that holds the thread for seconds (a setup going to the unit) without
// letting that through. They are drawn and put on the screen whole at once instead, from here: no
// event is taken for it, so no posted message and no user input runs before the caller's work.
void RedrawWindowsUnder(const QWidget& prompt) {
    // A popup the prompt opened may outlive it: the file dialog's list of names that complete the
    // typed one stays up after Return takes the name, and until the dialog goes, it would be
    // drawn again below as a window of its own and leave its strip over the window under it.
    // Nothing else can have opened one while the prompt was modal, so every popup still up is
    // the prompt's, and goes with it.
    while (QWidget* popup = QApplication::activePopupWidget()) popup->hide();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != &prompt && window->isVisible() && !window->isMinimized()) {
            // The repaint brings the window's picture up to date but puts on the screen only what
            // it drew again, which leaves out the controls whose picture was still good.
            window->repaint();
            if (QBackingStore* store = window->backingStore(); store != nullptr && window->windowHandle() != nullptr) {
                store->flush(QRegion(window->rect()), window->windowHandle());
            }
        }
    }
}

}  // namespace

int QtPromptService::MessageBox(HWND owner, const std::string& text, const std::string& title, unsigned style) {
    QMessageBox box(WindowRegistry::Instance().Widget(owner));
    Prepare(box, text, title, style);
    const int r = box.exec();
    RedrawWindowsUnder(box);
    switch (r) {
        case QMessageBox::Ok: return IDOK;
        case QMessageBox::Cancel: return IDCANCEL;
        case QMessageBox::Yes: return IDYES;
        case QMessageBox::No: return IDNO;
        default: return CancelAnswer(style);
    }
}

QtPromptService::~QtPromptService() {
    for (const QPointer<QMessageBox>& box : UnwaitedBoxes()) delete box.data();
    UnwaitedBoxes().clear();
}

void QtPromptService::ShowBoxWithoutWaiting(HWND owner, const std::string& text, const std::string& title,
                                            unsigned style, std::function<void()> afterAnswer) {
    auto* box = new QMessageBox(WindowRegistry::Instance().Widget(owner));
    Prepare(*box, text, title, style);
    // Deleted once answered, or closed as cancelled when the program ends (CloseOpenPrompts);
    // what is still up when the service goes, goes with it, and nothing follows it then.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    if (afterAnswer) {
        // The box is hidden by the time it has finished.
        QObject::connect(box, &QDialog::finished, box, [afterAnswer = std::move(afterAnswer)] { afterAnswer(); },
                         Qt::SingleShotConnection);
    }
    std::erase_if(UnwaitedBoxes(), [](const QPointer<QMessageBox>& up) { return up.isNull(); });
    UnwaitedBoxes().emplace_back(box);
    box->show();
}

bool QtPromptService::FileDialog(HWND owner, const FileDialogRequest& request, std::string& path) {
    QWidget* parent = WindowRegistry::Instance().Widget(owner);
    QFileDialog dlg(parent);
    dlg.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dlg.setFileMode(request.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!request.title.empty()) dlg.setWindowTitle(QString::fromStdString(request.title));
    QStringList filters;
    for (const std::string& f : FileFilter::NameFilters(request.filter)) filters << QString::fromStdString(f);
    if (!filters.isEmpty()) dlg.setNameFilters(filters);
    QStringList patterns;
    for (const FileFilterEntry& e : FileFilter::Parse(request.filter)) {
        for (const std::string& p : e.patterns) patterns << QString::fromStdString(p);
    }
    std::string ext = request.defaultExt;
    if (!ext.empty() && ext.front() == '.') ext.erase(0, 1);
    if (!ext.empty()) dlg.setDefaultSuffix(QString::fromStdString(ext));
    if ((request.flags & 0x2u) == 0) dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!request.initialName.empty()) {
        std::string initial = request.initialName;
        for (char& c : initial) {
            if (c == '\\') c = '/';
        }
        // A name with a folder opens in that folder with the name alone to edit.
        const QFileInfo info(QString::fromStdString(initial));
        if (initial.find('/') != std::string::npos && info.absoluteDir().exists()) {
            dlg.setDirectory(info.absoluteDir());
            dlg.selectFile(info.fileName());
        } else {
            dlg.selectFile(QString::fromStdString(initial));
        }
    }
    const FileChooserColumns columns(dlg, QString::fromStdString(FileFilter::FileName(request.initialName)), patterns);
    const int r = dlg.exec();
    RedrawWindowsUnder(dlg);
    if (r != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return false;
    path = dlg.selectedFiles().front().toStdString();
    return true;
}

void CloseOpenPrompts() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        if (auto* box = qobject_cast<QMessageBox*>(w)) box->reject();
        if (auto* chooser = qobject_cast<QFileDialog*>(w)) chooser->reject();
    }
}

}  // namespace kv::ui
