#pragma once
// The DSP restart that makes new echo-canceller tables take effect, as one piece for every caller
// (the setup transfer, the echo-canceller and line echo-canceller dialogs, the far-end delay
// switch). The object marks the link busy for its whole life, so the panel's DSP-load timer
// leaves the device alone meanwhile:
//
//   DspHotRestart restart(link);   // m_busy set until the object goes
//   ... writes that must precede the prepare word ...
//   restart.Prepare();             // 0x02AA
//   ... table writes and switch words ...
//   const DspRestartOutcome outcome = restart.Restart();   // 0x0636, 0x0555, 0x071C

#include <cstdint>
#include <string>

#include "link/CHIDProtocol.h"

namespace kv {

enum class DspRestartOutcome {
    Resumed,              // restarted and running with the new tables
    RestartUnanswered,    // 0x0636 got no answer
    QueryModeUnanswered,  // 0x0555 got no answer after the restart
    AllocationFailed,     // the DSP could not allocate its filter memory (mode 0x696); not resumed
    ResumeUnanswered,     // 0x071C got no answer
};

// The allocation failure's text for the echo canceller's filters.
inline constexpr const char* kAecAllocationFailedText = "Failed to allocate memory for the AEC filters.";

class DspHotRestart {
public:
    explicit DspHotRestart(CHIDProtocol& link);
    ~DspHotRestart();
    DspHotRestart(const DspHotRestart&) = delete;
    DspHotRestart& operator=(const DspHotRestart&) = delete;

    // Tells the DSP that a restart follows (0x02AA).
    void Prepare();
    // Restarts the DSP, asks for its mode and resumes it unless its filter memory failed.
    DspRestartOutcome Restart();

    // Whether a query-mode answer reports the failed filter memory allocation.
    static bool IsAllocationFailure(std::uint32_t modeAnswer);
    // The box text of a failed outcome; `allocationText` names the filters of the caller. Empty
    // for Resumed.
    static std::string FailureText(DspRestartOutcome outcome, const std::string& allocationText);

private:
    CHIDProtocol& m_link;
    bool m_wasBusy;
};

}  // namespace kv
