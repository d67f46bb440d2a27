/*
 * Drives the tick with a QTimer held through Impl; without a QApplication no timer is made, and
 * destroying the object destroys the timer.
 */
#include "platform/ui/RepeatingTimer.h"

#include <QApplication>
#include <QTimer>
#include <utility>

namespace kv {

struct RepeatingTimer::Impl {
    QTimer timer;
};

RepeatingTimer::RepeatingTimer(std::chrono::milliseconds interval, std::function<void()> tick) {
    if (qApp == nullptr) return;
    m_impl = std::make_unique<Impl>();
    QObject::connect(&m_impl->timer, &QTimer::timeout, [tick = std::move(tick)] { tick(); });
    m_impl->timer.start(interval);
}

RepeatingTimer::~RepeatingTimer() = default;

}  // namespace kv
