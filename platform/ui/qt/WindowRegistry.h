#pragma once
// Handles for windows. Every widget that stands for a window gets a handle that is never reused,
// so a message posted to a window that has gone finds nothing and is dropped. The live set is
// guarded so any thread may ask whether a handle still exists; everything else is UI-thread only.

#include <QPointer>
#include <QWidget>
#include <atomic>
#include <map>
#include <mutex>
#include <set>

#include "platform/system/WindowMessages.h"

namespace kv {
class CWnd;
}

namespace kv::ui {

class WindowRegistry {
public:
    static WindowRegistry& Instance();

    HWND Register(QWidget* widget);
    void Unregister(HWND hwnd);
    QWidget* Widget(HWND hwnd) const;
    static HWND Handle(const QObject* widget);

    // The permanent object of a handle (a bound member control or the dialog itself).
    void SetPermanent(HWND hwnd, CWnd* wnd);
    void ClearPermanent(HWND hwnd, const CWnd* wnd);
    CWnd* Permanent(HWND hwnd) const;

    bool IsLive(HWND hwnd) const;

private:
    WindowRegistry() = default;
    std::atomic<std::uintptr_t> next_{0x1000};
    std::map<HWND, QPointer<QWidget>> widgets_;
    std::map<HWND, CWnd*> permanent_;
    mutable std::mutex liveMutex_;
    std::set<HWND> live_;
};

}  // namespace kv::ui
