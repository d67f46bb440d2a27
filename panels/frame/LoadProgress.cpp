#include "panels/frame/LoadProgress.h"

#include <chrono>

#include "platform/ui/CProgressCtrl.h"

namespace kv {

namespace {

constexpr int kRange = 100;
constexpr int kStep = 10;
// Often enough to be seen moving, seldom enough to cost the exchanges nothing.
constexpr auto kStepInterval = std::chrono::milliseconds(40);

}  // namespace

LoadProgress::LoadProgress(CProgressCtrl& bar) : m_bar(bar), m_lastStep(CurrentClock().Now()) {
    m_bar.SetRange32(0, kRange);
    m_bar.SetStep(kStep);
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
    int lower = 0;
    int upper = 0;
    m_bar.GetRange(lower, upper);
    if (lower != 0 || upper != kRange) return;
    const Clock::Duration now = CurrentClock().Now();
    if (now - m_lastStep < kStepInterval) return;
    m_lastStep = now;
    m_bar.StepIt();
    m_bar.UpdateWindow();
}

}  // namespace kv
