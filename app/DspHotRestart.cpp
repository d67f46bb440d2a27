#include "app/DspHotRestart.h"

#include "link/WireFormat.h"

namespace kv {

namespace {
constexpr std::uint16_t kPrepareRestart = 0x02AA;
constexpr std::uint32_t kModeMask = 0x7FF;
constexpr std::uint32_t kAllocationFailedMode = 0x696;
}  // namespace

DspHotRestart::DspHotRestart(CHIDProtocol& link) : m_link(link), m_wasBusy(link.m_busy) { m_link.m_busy = true; }

// A restart inside another one (a dialog's Apply run from its OK) leaves the outer one busy.
DspHotRestart::~DspHotRestart() { m_link.m_busy = m_wasBusy; }

void DspHotRestart::Prepare() { m_link.SendCommand(kPrepareRestart); }

bool DspHotRestart::IsAllocationFailure(std::uint32_t modeAnswer) {
    return modeAnswer != CHIDProtocol::kFailed && (modeAnswer & kModeMask) == kAllocationFailedMode;
}

DspRestartOutcome DspHotRestart::Restart() {
    if (m_link.SendCommand(CMD_HOT_RESTART) == CHIDProtocol::kFailed) return DspRestartOutcome::RestartUnanswered;
    const std::uint32_t mode = m_link.SendCommand(CMD_QUERY_MODE);
    if (mode == CHIDProtocol::kFailed) return DspRestartOutcome::QueryModeUnanswered;
    // A DSP without its filters is left halted: resuming it would run the old program half set up.
    if (IsAllocationFailure(mode)) return DspRestartOutcome::AllocationFailed;
    if (m_link.SendCommand(CMD_RESUME) == CHIDProtocol::kFailed) return DspRestartOutcome::ResumeUnanswered;
    return DspRestartOutcome::Resumed;
}

std::string DspHotRestart::FailureText(DspRestartOutcome outcome, const std::string& allocationText) {
    switch (outcome) {
    case DspRestartOutcome::RestartUnanswered: return "Failed to do hot restart.";
    case DspRestartOutcome::QueryModeUnanswered: return "Failed to answer to Query Mode.";
    case DspRestartOutcome::AllocationFailed: return allocationText;
    case DspRestartOutcome::ResumeUnanswered: return "Failed to resume after hot restart.";
    case DspRestartOutcome::Resumed: break;
    }
    return {};
}

}  // namespace kv
