#include "panels/frame/LoadProgress.h"

#include <chrono>
#include <cmath>

#include "platform/ui/CProgressCtrl.h"

namespace kv {

namespace {

constexpr int kRange = 100;
// Often enough to be seen moving, seldom enough to cost the exchanges nothing.
constexpr auto kStepInterval = std::chrono::milliseconds(40);
// After this long the bar has covered about two thirds of itself, and each further stretch as long
// covers two thirds of what is left: a load without a restart of the unit (a few tenths of a
// second) takes the bar a fair way, one with a restart (two seconds and more) most of the way.
constexpr std::chrono::duration<double> kTypicalLoad = std::chrono::seconds(1);

}  // namespace

LoadProgress::LoadProgress(CProgressCtrl& bar)
    : m_bar(bar), m_start(CurrentClock().Now()), m_lastStep(m_start) {
    m_bar.SetRange32(0, kRange);
    m_bar.SetPos(0);
    m_bar.ShowWindow(SW_SHOW);
    m_bar.UpdateWindow();
    m_previous = SetActivityHook([this] { Step(); });
}

LoadProgress::~LoadProgress() {
    SetActivityHook(std::move(m_previous));
    m_bar.ShowWindow(SW_HIDE);
}

void LoadProgress::Step() {
    if (m_barGivenUp) return;
    int lower = 0;
    int upper = 0;
    m_bar.GetRange(lower, upper);
    if (lower != 0 || upper != kRange) {
        // Programming has taken the bar for its count, which it hides when it is done.
        m_barGivenUp = true;
        return;
    }
    const Clock::Duration now = CurrentClock().Now();
    if (now - m_lastStep < kStepInterval) return;
    m_lastStep = now;
    const double covered = 1.0 - std::exp(-std::chrono::duration<double>(now - m_start) / kTypicalLoad);
    const int position = static_cast<int>(covered * kRange);
    if (position <= m_bar.GetPos()) return;
    m_bar.SetPos(position);
    m_bar.UpdateWindow();
}

}  // namespace kv
