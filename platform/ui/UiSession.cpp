#include "platform/ui/UiSession.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>
#include <QThread>
#include <atomic>

#include "platform/system/MessagePump.h"
#include "platform/system/PromptService.h"
#include "platform/ui/ModalRuntime.h"
#include "platform/ui/qt/MouseMoveFilter.h"
#include "platform/ui/qt/QtMessagePoster.h"
#include "platform/ui/qt/QtPromptService.h"

namespace kv {

namespace {
std::atomic<bool> g_exists{false};
std::atomic<QThread*> g_uiThread{nullptr};
}  // namespace

struct UiSession::Impl {
    std::unique_ptr<QApplication> app;
    std::unique_ptr<ui::QtMessagePoster> poster;
    std::unique_ptr<ui::MouseMoveFilter> mouseFilter;
    std::unique_ptr<ui::QtPromptService> prompts;
};

UiSession::UiSession(int& argc, char** argv) : UiSession(argc, argv, Options{}) {}

UiSession::UiSession(int& argc, char** argv, Options options) : impl_(std::make_unique<Impl>()) {
    if (QApplication::instance() == nullptr) impl_->app = std::make_unique<QApplication>(argc, argv);
    // One look everywhere, whatever the desktop: dialogs are laid out by pixel.
    if (QStyle* s = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(s);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(11);
    QApplication::setFont(f);
    QApplication::setQuitOnLastWindowClosed(false);
    g_uiThread = QThread::currentThread();

    impl_->poster = std::make_unique<ui::QtMessagePoster>();
    SetMessagePoster(impl_->poster.get());
    impl_->mouseFilter = std::make_unique<ui::MouseMoveFilter>();
    qApp->installEventFilter(impl_->mouseFilter.get());
    SetPumpHook([]() {
        // While the program is ending, long operations get no more events to react to.
        if (ModalRuntime::Instance().Exiting()) return;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    });
    QObject* context = impl_->poster.get();
    SetUiThreadInvoker([context](UiTask task) {
        QMetaObject::invokeMethod(context, std::move(task), Qt::QueuedConnection);
    });
    // An exit asked for while a box is up (a signal, another instance) must not wait for the box.
    ModalRuntime::Instance().SetExitObserver([] { ui::CloseOpenPrompts(); });
    if (options.realPrompts) {
        impl_->prompts = std::make_unique<ui::QtPromptService>();
        SetPromptService(impl_->prompts.get());
    }
    g_exists = true;
}

UiSession::~UiSession() {
    g_exists = false;
    if (impl_->prompts && &Prompts() == impl_->prompts.get()) SetPromptService(nullptr);
    // The boxes still up go with the service, and widgets need the application object to go.
    impl_->prompts.reset();
    ModalRuntime::Instance().SetExitObserver(nullptr);
    SetUiThreadInvoker(nullptr);
    SetPumpHook(nullptr);
    if (qApp != nullptr) qApp->removeEventFilter(impl_->mouseFilter.get());
    SetMessagePoster(nullptr);
    impl_->poster.reset();
    impl_->mouseFilter.reset();
    g_uiThread = nullptr;
    impl_->app.reset();
}

int UiSession::ExitCode(int normal) const { return ModalRuntime::Instance().ExitCode().value_or(normal); }

bool UiSession::Exists() { return g_exists; }

bool UiSession::IsUiThread() {
    QThread* ui = g_uiThread.load();
    return ui == nullptr || QThread::currentThread() == ui;
}

}  // namespace kv
