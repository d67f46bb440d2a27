/*
 * Implements the check-box and dialog handlers that the echo-cancelling panels share. A check
 * handler reads its box's new state from the diagram and sends the block's words through the
 * diagram. It then refreshes the block names with UpdateLooks and has the panel measure the DSP
 * load again. Some handlers keep box states in the panel's m_bSwitch flags, and later handlers
 * read those flags to choose their words: AecCheck reads the aggressive and non-linear flags,
 * MicrophoneNrCheck reads the dereverb and AGC flags, and MicrophoneAgcCheck writes the AGC-stage
 * flag and may set the DRC flag. A dialog handler brings its block's control to the top and runs
 * the dialog through the panel.
 */
#include "panels/EchoBlocks.h"

#include "app/SetupRecord.h"
#include "panels/BlockDialogRuns.h"
#include "panels/BlockWords.h"
#include "panels/CPanelDlg.h"
#include "panels/DiagramControls.h"
#include "panels/SetupSwitches.h"

namespace kv {

namespace sw = setup_switch;

namespace {

// Block number of the stereo panel's speaker AGC; BlockWord keeps only its low 8 bits.
constexpr int kBlockSpeakerAgc = 0x0F;

}  // namespace

// Only references to the panel and diagram are kept, so both must outlive this object; the ids are
// copied into m_Ids.
EchoBlocks::EchoBlocks(CPanelDlg& panel, DiagramControls& diagram, const EchoBlockIds& ids)
    : m_Panel(panel), m_Diagram(diagram), m_Ids(ids) {}

// The box is read after the click, so `on` is its new state; the word goes out before the load is
// measured so the measurement sees the block's new state.
void EchoBlocks::SwitchBlock(int box, int block, int switchIndex) {
    const bool on = m_Diagram.IsChecked(box);
    if (switchIndex >= 0) m_Panel.m_bSwitch[static_cast<std::size_t>(switchIndex)] = on;
    m_Diagram.Send(BlockWord(block, on));
    UpdateLooks();
    m_Panel.MeasureDspLoad();
}

// Speaker NR and speaker AGC pass -1, so neither one touches any m_bSwitch entry.
void EchoBlocks::SpeakerNrCheck() { SwitchBlock(m_Ids.speakerNrCheck, kBlockSpeakerNr, -1); }
void EchoBlocks::SpeakerAgcCheck() { SwitchBlock(m_Ids.speakerAgcCheck, kBlockSpeakerAgc, -1); }
void EchoBlocks::SpeakerColorFilterCheck() {
    SwitchBlock(m_Ids.speakerColorFilterCheck, kBlockSpeakerColorFilter, sw::kSpeakerColorFilter);
}
void EchoBlocks::MicrophoneColorFilterCheck() {
    SwitchBlock(m_Ids.microphoneColorFilterCheck, kBlockMicrophoneColorFilter, sw::kMicrophoneColorFilter);
}

// The echo canceller's own state lives only in its box, not in m_bSwitch. For example, on with
// aggressive set and non-linear clear sends three words: canceller on, aggressive on, filter on.
void EchoBlocks::AecCheck() {
    const bool on = m_Diagram.IsChecked(m_Ids.echoCancellerCheck);
    UpdateLooks();
    const auto& flags = m_Panel.m_bSwitch;
    for (std::uint16_t word : EchoCancellerWords(on, flags[sw::kAggressive], flags[sw::kNonLinear])) m_Diagram.Send(word);
    m_Panel.MeasureDspLoad();
}

// For example, unchecking while the AGC flag is set sends the NR off word and a DRC on word, then
// unchecks and disables the AGC box.
void EchoBlocks::MicrophoneNrCheck() {
    const bool on = m_Diagram.IsChecked(m_Ids.microphoneNrCheck);
    const auto& flags = m_Panel.m_bSwitch;
    const MicrophoneNrStep step = MicrophoneNrWords(on, flags[sw::kDereverb], flags[sw::kAgc]);
    for (std::uint16_t word : step.words) m_Diagram.Send(word);
    // Both box changes come before UpdateLooks, so the AGC block's enable state is worked out from
    // the boxes as they end up.
    if (step.uncheckAgcBox) m_Diagram.SetChecked(m_Ids.agcCheck, false);
    // enableAgcBox is optional; when it is unset, the AGC box keeps whatever enable state it had.
    if (step.enableAgcBox) m_Diagram.Enable(m_Ids.agcCheck, *step.enableAgcBox);
    UpdateLooks();
    m_Diagram.BringToTop(m_Ids.agcCheck);
    m_Panel.MeasureDspLoad();
}

// Here flags is writable: the AGC-stage flag follows the box, and the DRC flag can be raised by
// the step. For example, checked with the AGC flag clear sends the AGC block's off word and sets
// the DRC flag.
void EchoBlocks::MicrophoneAgcCheck() {
    const bool on = m_Diagram.IsChecked(m_Ids.agcCheck);
    auto& flags = m_Panel.m_bSwitch;
    flags[sw::kAgcStage] = on;
    UpdateLooks();
    const AgcStageStep step = AgcStageWords(on, flags[sw::kAgc]);
    for (std::uint16_t word : step.words) m_Diagram.Send(word);
    if (step.drcFlagSet) flags[sw::kDrc] = true;
    m_Panel.MeasureDspLoad();
}

// Uses the same dialog as MicrophoneNrProperties, but with true and the record's speaker NR level.
void EchoBlocks::SpeakerNrProperties() {
    m_Diagram.BringToTop(m_Ids.speakerNrCheck);
    RunNoiseReductionDialog(m_Panel, true, TheSetup().SpkNRLevel);
}

void EchoBlocks::MicrophoneNrProperties() {
    m_Diagram.BringToTop(m_Ids.microphoneNrCheck);
    RunNoiseReductionDialog(m_Panel, false, TheSetup().MicNRLevel);
}

// The load is measured whether or not the dialog chose a type.
void EchoBlocks::MicrophoneAgcProperties() {
    m_Diagram.BringToTop(m_Ids.agcCheck);
    // A type now chosen makes the stage active: its box shows it, and the type's words have
    // already gone out.
    if (RunAgcTypeDialog(m_Panel)) {
        m_Diagram.SetChecked(m_Ids.agcCheck, true);
        // The flag is set along with the box, so it matches what a click on the box would have
        // stored.
        m_Panel.m_bSwitch[sw::kAgcStage] = true;
        UpdateLooks();
    }
    m_Panel.MeasureDspLoad();
}

// The dialog runs inside the lambda, which RunBlockDialogOn calls with this block's and box's ids.
void EchoBlocks::MicrophoneColorFilterProperties() {
    m_Panel.RunBlockDialogOn(m_Diagram, m_Ids.microphoneColorFilterBlock, m_Ids.microphoneColorFilterCheck,
                             [this] { RunColorFilterDialog(m_Panel, true); });
    m_Panel.MeasureDspLoad();
}

void EchoBlocks::SpeakerColorFilterProperties() {
    m_Panel.RunBlockDialogOn(m_Diagram, m_Ids.speakerColorFilterBlock, m_Ids.speakerColorFilterCheck,
                             [this] { RunColorFilterDialog(m_Panel, false); });
    m_Panel.MeasureDspLoad();
}

// The load is measured only if the protocol still reports a connection; otherwise the device
// status is refreshed instead.
void EchoBlocks::EchoCancelerProperties(bool twoSections) {
    m_Panel.RunBlockDialogOn(m_Diagram, m_Ids.echoCancellerBlock, m_Ids.echoCancellerCheck,
                             [this, twoSections] { RunEchoCancellerDialog(m_Panel, twoSections); });
    // Apply may have found the unit again while the panel thought it off line.
    if (!m_Panel.m_Protocol.IsConnected()) {
        m_Panel.UpdateDeviceStatus();
    } else {
        m_Panel.MeasureDspLoad();
    }
}

// The echo canceller and microphone NR blocks follow their own boxes. The AGC block needs both the
// microphone NR box and the AGC box checked, so with NR off it stays disabled even when its box is
// checked.
void EchoBlocks::UpdateLooks() {
    const bool micNr = m_Diagram.IsChecked(m_Ids.microphoneNrCheck);
    m_Diagram.Enable(m_Ids.echoCancellerBlock, m_Diagram.IsChecked(m_Ids.echoCancellerCheck));
    m_Diagram.Enable(m_Ids.microphoneNrBlock, micNr);
    m_Diagram.Enable(m_Ids.agcBlock, micNr && m_Diagram.IsChecked(m_Ids.agcCheck));
    // Blocks that are only greyed, not disabled, each paired with the box that decides it.
    const struct {
        int block;
        int box;
    } named[] = {{m_Ids.speakerNrBlock, m_Ids.speakerNrCheck},
                 {m_Ids.speakerColorFilterBlock, m_Ids.speakerColorFilterCheck},
                 {m_Ids.microphoneColorFilterBlock, m_Ids.microphoneColorFilterCheck},
                 {m_Ids.speakerAgcBlock, m_Ids.speakerAgcCheck}};
    for (const auto& n : named) {
        // An id of 0 means the panel has no such block (for example, no speaker AGC), so it is
        // skipped.
        if (n.block != 0) m_Diagram.SetGreyName(n.block, !m_Diagram.IsChecked(n.box));
    }
}

}  // namespace kv
