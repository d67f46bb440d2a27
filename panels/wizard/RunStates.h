#pragma once
// The wizard's states as data: one row per state (m_nRunState) and panel, saying what button 1083
// reads, where a press of it, Cancel and an end message of the run lead, and what a Next with
// nothing selected does. The panels differ in a few rows only: the noise-reduction panel starts
// its play-and-record and play-and-monitor runs at the first Next, the stereo panel starts a
// monitor run whatever the count, and only the echo-canceller panel has the far-end delay run.

#include <optional>

#include "panels/wizard/AudioPoints.h"

namespace kv {

enum class RunPhase {
    Idle,      // 1083 is Exit
    Choosing,  // points are being chosen; Next goes on, Cancel drops the choice
    Running,   // the engine runs; Stop (or the run's end message) ends it
    Ending,    // the run is being stopped and its recording saved: nothing is taken
};

// What a press of 1083 does.
enum class NextStep {
    Exit,                 // store the controls, save the last setup, end the program with 0
    StartRecording,       // route the record points and record them
    StartMonitoring,
    StartPlaying,
    ChooseRecordPoints,   // route the playback, then choose the outputs to record
    ChooseMonitorPoint,   // route the playback, then choose the output to monitor
    StartPlayAndRecord,
    StartPlayAndMonitor,
    StopAndCopy,          // stop, offer to save a copy of the recording, go idle
    Stop,                 // stop and go idle
    StopAndMeasure,       // stop and evaluate the far-end delay, go idle
    Nothing,
};

// What a Next with nothing selected is checked against; an empty selection goes back to idle.
enum class EmptyTest { None, RecordPoints, PlayPoints };

constexpr int kRunStateEnding = -1;  // the transient state while a run is stopped
constexpr int kNoState = -2;
constexpr int kNoMode = -1;

// Panels a row belongs to, one bit per PanelKind.
constexpr unsigned PanelBit(PanelKind kind) { return 1u << static_cast<unsigned>(kind); }
constexpr unsigned kEchoCancellerPanel = PanelBit(PanelKind::EchoCanceller);
constexpr unsigned kMixerPanel = PanelBit(PanelKind::Mixer);
constexpr unsigned kNoiseReductionPanel = PanelBit(PanelKind::NoiseReduction);
constexpr unsigned kStereoPanel = PanelBit(PanelKind::StereoEchoCanceller);
constexpr unsigned kEveryPanel = kEchoCancellerPanel | kMixerPanel | kNoiseReductionPanel | kStereoPanel;

struct RunStateRow {
    int state;
    unsigned panels;
    RunPhase phase;
    const char* button;  // what 1083 reads; nullptr: as it was
    NextStep next;
    int nextState;       // where Next leads (a stop leads to idle after its dialog)
    int mode;            // the engine's mode for the run Next starts
    EmptyTest empty;
    int cancelTo;        // where Cancel leads, kNoState where it is not offered
    int endTo;           // where the run's end message (code 0) leads, kNoState where ignored
    bool playbackRouted = false;  // the playback routes are set although no run goes on yet
};

// clang-format off
inline constexpr RunStateRow kRunStates[] = {
    // state  panels                             phase              1083       Next                          to  mode  empty                   Cancel    end  playback routed
    {0,  kEveryPanel,                            RunPhase::Idle,     "Exit",    NextStep::Exit,               kNoState, kNoMode, EmptyTest::None,   kNoState, kNoState},
    {1,  kEveryPanel,                            RunPhase::Choosing, "Next-->", NextStep::StartRecording,     2,  1, EmptyTest::RecordPoints,          0, kNoState},
    {2,  kEveryPanel,                            RunPhase::Running,  "Stop",    NextStep::StopAndCopy,        0, kNoMode, EmptyTest::None,       kNoState, 0},
    {61, kEveryPanel,                            RunPhase::Choosing, "Next-->", NextStep::StartRecording,     62, 1, EmptyTest::RecordPoints,          0, kNoState},
    {62, kEveryPanel,                            RunPhase::Running,  "Stop",    NextStep::StopAndCopy,        0, kNoMode, EmptyTest::None,       kNoState, 0},
    {71, kEveryPanel & ~kStereoPanel,            RunPhase::Choosing, "Next-->", NextStep::StartMonitoring,    72, 2, EmptyTest::RecordPoints,          0, kNoState},
    {71, kStereoPanel,                           RunPhase::Choosing, "Next-->", NextStep::StartMonitoring,    72, 2, EmptyTest::None,                  0, kNoState},
    {72, kEveryPanel,                            RunPhase::Running,  "Stop",    NextStep::Stop,               0, kNoMode, EmptyTest::None,       kNoState, 0},
    {21, kEveryPanel,                            RunPhase::Choosing, "Next-->", NextStep::StartPlaying,       22, 0, EmptyTest::None,                  0, kNoState},
    {22, kEveryPanel,                            RunPhase::Running,  "Stop",    NextStep::Stop,               0, kNoMode, EmptyTest::None,       kNoState, 0},
    {31, kEveryPanel & ~kNoiseReductionPanel,    RunPhase::Choosing, "Next-->", NextStep::ChooseRecordPoints, 32, kNoMode, EmptyTest::None,            0, kNoState},
    {31, kNoiseReductionPanel,                   RunPhase::Choosing, "Next-->", NextStep::StartPlayAndRecord, 32, 3, EmptyTest::PlayPoints,            0, kNoState},
    {32, kEveryPanel & ~kNoiseReductionPanel,    RunPhase::Choosing, "Next-->", NextStep::StartPlayAndRecord, 33, 3, EmptyTest::RecordPoints,          0, kNoState, true},
    {32, kNoiseReductionPanel,                   RunPhase::Running,  "Stop",    NextStep::StopAndCopy,        0, kNoMode, EmptyTest::None,       kNoState, 0},
    {33, kEveryPanel & ~kNoiseReductionPanel,    RunPhase::Running,  "Stop",    NextStep::StopAndCopy,        0, kNoMode, EmptyTest::None,       kNoState, 0},
    {41, kEveryPanel & ~kNoiseReductionPanel,    RunPhase::Choosing, "Next-->", NextStep::ChooseMonitorPoint, 42, kNoMode, EmptyTest::None,            0, kNoState},
    {41, kNoiseReductionPanel,                   RunPhase::Choosing, "Next-->", NextStep::StartPlayAndMonitor, 42, 4, EmptyTest::PlayPoints,           0, kNoState},
    {42, kEveryPanel & ~kNoiseReductionPanel,    RunPhase::Choosing, "Next-->", NextStep::StartPlayAndMonitor, 43, 4, EmptyTest::None,                 0, kNoState, true},
    {42, kNoiseReductionPanel,                   RunPhase::Running,  "Stop",    NextStep::Stop,               0, kNoMode, EmptyTest::None,       kNoState, 0},
    {43, kEveryPanel & ~kNoiseReductionPanel,    RunPhase::Running,  "Stop",    NextStep::Stop,               0, kNoMode, EmptyTest::None,       kNoState, 0},
    {11, kEveryPanel,                            RunPhase::Running,  "Stop",    NextStep::Stop,               0, kNoMode, EmptyTest::None,       kNoState, 0},
    {82, kEchoCancellerPanel,                    RunPhase::Running,  "Stop",    NextStep::StopAndMeasure,     0, kNoMode, EmptyTest::None,       kNoState, 0},
    {kRunStateEnding, kEveryPanel,               RunPhase::Ending,   nullptr,   NextStep::Nothing,            kNoState, kNoMode, EmptyTest::None, kNoState, kNoState},
};
// clang-format on

// The row of a state in a panel; none for a state the panel does not have.
std::optional<RunStateRow> FindRunState(PanelKind kind, int state);

}  // namespace kv
