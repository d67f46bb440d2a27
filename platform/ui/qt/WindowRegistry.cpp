/*
 * Maps window handles to widgets and to their permanent objects. Register takes the next handle
 * and stores the widget through a QPointer. It also tags the widget with the handle as a property,
 * so Handle can read it back without the maps. It hooks destroyed, so all three records go when
 * the widget does.
 */
#include "platform/ui/qt/WindowRegistry.h"

#include <QVariant>

namespace kv::ui {

namespace {
constexpr const char* kHandleProperty = "kvHwnd";
}

WindowRegistry& WindowRegistry::Instance() {
    static WindowRegistry registry;
    return registry;
}

HWND WindowRegistry::Register(QWidget* widget) {
    // Handles advance in steps of 16 so they never look like small integers or get reused.
    const auto value = next_.fetch_add(16);
    // Starting at 0x1000 in steps of 16, the first widgets get 0x1000, 0x1010 and 0x1020.
    HWND hwnd = reinterpret_cast<HWND>(value);
    widgets_[hwnd] = widget;
    widget->setProperty(kHandleProperty, QVariant::fromValue<qulonglong>(value));
    QObject::connect(widget, &QObject::destroyed, [this, hwnd]() { Unregister(hwnd); });
    std::lock_guard lock(liveMutex_);
    live_.insert(hwnd);
    return hwnd;
}

void WindowRegistry::Unregister(HWND hwnd) {
    widgets_.erase(hwnd);
    permanent_.erase(hwnd);
    std::lock_guard lock(liveMutex_);
    live_.erase(hwnd);
}

QWidget* WindowRegistry::Widget(HWND hwnd) const {
    auto it = widgets_.find(hwnd);
    // The QPointer reads null once the widget is destroyed, even before Unregister has run.
    return it == widgets_.end() ? nullptr : it->second.data();
}

HWND WindowRegistry::Handle(const QObject* widget) {
    if (widget == nullptr) return nullptr;
    const QVariant v = widget->property(kHandleProperty);
    // An object that was never registered has no property and gives null.
    return v.isValid() ? reinterpret_cast<HWND>(static_cast<std::uintptr_t>(v.toULongLong())) : nullptr;
}

void WindowRegistry::SetPermanent(HWND hwnd, CWnd* wnd) {
    // A permanent object is recorded only for a handle that is still registered.
    if (widgets_.count(hwnd) != 0) permanent_[hwnd] = wnd;
}

void WindowRegistry::ClearPermanent(HWND hwnd, const CWnd* wnd) {
    auto it = permanent_.find(hwnd);
    // Only the object that is currently recorded can clear the entry, so a later binding of the
    // same handle survives.
    if (it != permanent_.end() && it->second == wnd) permanent_.erase(it);
}

CWnd* WindowRegistry::Permanent(HWND hwnd) const {
    auto it = permanent_.find(hwnd);
    return it == permanent_.end() ? nullptr : it->second;
}

bool WindowRegistry::IsLive(HWND hwnd) const {
    std::lock_guard lock(liveMutex_);
    return live_.count(hwnd) != 0;
}

}  // namespace kv::ui
