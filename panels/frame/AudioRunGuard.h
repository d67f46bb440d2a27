#pragma once
// Which run a panel's engine is on, so that an end message is acted on only for the run going on.
// Messages posted by a run that was stopped by hand can still be in the queue afterwards; without
// this a late "playback ended" would end the program in the idle state (1083 is Exit there),
// start a run in a choosing state, or open a second copy dialog.

namespace kv {

class AudioRunGuard {
public:
    // Before the engine's Start: its failure boxes pump messages, and nothing that arrives then
    // belongs to a run that has started.
    void Starting() { m_run = 0; }
    // After a Start that succeeded, with the engine's number of the run.
    void Started(int runId) { m_run = runId; }
    // When the panel stops the run.
    void Stopped() { m_run = 0; }

    // Whether a message stamped with this run number belongs to the run going on.
    bool Takes(int stampedRunId) const { return m_run != 0 && stampedRunId == m_run; }
    int Current() const { return m_run; }

private:
    int m_run = 0;
};

}  // namespace kv
