/*
 * Edits the echo canceller's split of per-band filter memory among two or three sections, its
 * non-linear processing and aggressive mode, and its adaptation step. OnInitDialog seeds the
 * lengths from band 1 of the setup's W tables, or from the device through ReadDevice, and keeps
 * them as the opening values. Moving the slider recomputes the lengths with SplitSections; OnApply
 * copies them into every band of the setup tables and, when connected, ApplyToDevice writes them
 * inside a DSP hot restart. The NLP and mode controls send their block words at once, and OnClose
 * sends the opening values back.
 */
#include "panels/dialogs/CAEC_Prop.h"

#include <algorithm>

#include "app/DspHotRestart.h"
#include "app/ParameterWrites.h"
#include "app/SetupDeviceMapping.h"
#include "app/SetupRecord.h"
#include "panels/dialogs/BlockDialogLink.h"
#include "panels/dialogs/DialogControls.h"

namespace kv {

namespace {

constexpr int kSplitSlider = 1055;
constexpr int kNlp = 1218;
constexpr int kSoft = 1100;
constexpr int kAggressiveRadio = 1101;
constexpr int kNormal = 1102;
constexpr int kFastRadio = 1103;
constexpr int kVeryFast = 1104;
constexpr int kApply = 2;
constexpr int kCancel = 4;

// Parameter page of the echo canceller: index 0 the band count, 1 the memory, 2/4/6 the section
// lengths, 3/5/7 their inverses, 8 the step sizes.
constexpr std::uint8_t kAecPage = 3;
constexpr int kMaxBands = 64;
// Shortest section length; also the memory kept back for the third section.
constexpr int kMinSection = 16;

constexpr float kNormalStep = 0.005615f;
constexpr float kFastStep = 0.01123f;
constexpr float kVeryFastStep = 0.02246f;

constexpr const char* kTitle = "Apply AEC properties";

}  // namespace

BEGIN_MESSAGE_MAP(CAEC_Prop, CDialog)
    ON_WM_HSCROLL()
    ON_BN_CLICKED(kApply, &CAEC_Prop::OnApply)
    ON_BN_CLICKED(kSoft, &CAEC_Prop::OnSoft)
    ON_BN_CLICKED(kAggressiveRadio, &CAEC_Prop::OnAggressive)
    ON_BN_CLICKED(kNlp, &CAEC_Prop::OnNonLinearProcess)
    ON_BN_CLICKED(kNormal, &CAEC_Prop::OnNormal)
    ON_BN_CLICKED(kFastRadio, &CAEC_Prop::OnFast)
    ON_BN_CLICKED(kVeryFast, &CAEC_Prop::OnVeryFast)
    ON_BN_CLICKED(kCancel, &CAEC_Prop::OnClose)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CAEC_Prop::CAEC_Prop(CWnd* parent)
    : CDialog(IDD, parent),
      m_pW1Table(TheSetup().AECW1.data()),
      m_pW2Table(TheSetup().AECW2.data()),
      m_pW3Table(TheSetup().AECW3.data()) {}

void CAEC_Prop::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kSplitSlider, m_Slider);
}

// Returns the three lengths for a slider position, rounding the position down to an even value.
SectionLengths CAEC_Prop::SplitSections(int position, int memoryPerBand, bool twoSections, int w2Available,
                                        int w3Available, std::int16_t w3) {
    const int evenPosition = position - position % 2;
    if (twoSections) {
        int w2 = kMinSection;
        // With two sections, the second is 16 only when it still fits and the first is at least
        // 24; otherwise it is 0, and w3 passes through unchanged.
        if (evenPosition + w2 > memoryPerBand || evenPosition < 24) w2 = 0;
        return {static_cast<std::int16_t>(evenPosition), static_cast<std::int16_t>(w2), w3};
    }
    int third = kMinSection * w3Available;
    // minLength is 1.5 times the third section, rounded and kept even: with third 16 it is 24.
    const int minLength = 2 * static_cast<int>((1.5 * third + 0.5) * 0.5);
    const int w1 = evenPosition;
    // The second section takes about 30% of the first, kept even, and is 0 when unavailable.
    // Example: memory 200, position 100 gives w2 = 30, 100 + 30 + 16 fits, result {100, 30, 16}.
    int w2 = 2 * w2Available * static_cast<int>((0.3 * w1 + 0.5) * 0.5);
    if (w1 + w2 + third > memoryPerBand) w2 = (memoryPerBand - w1 - third) * w2Available;
    // A second section shorter than minLength is dropped. Example: memory 100, position 40 gives
    // w2 = 12 < 24, result {40, 0, 16}.
    if (w2 < minLength) {
        w2 = 0;
        if (w1 + third > memoryPerBand) third = 0;
    }
    // A first section shorter than minLength drops the third as well.
    if (w1 < minLength) third = 0;
    return {static_cast<std::int16_t>(w1), static_cast<std::int16_t>(w2), static_cast<std::int16_t>(third)};
}

// Picks the speed radio nearest to a stored step; 0.01, for example, checks Fast.
int CAEC_Prop::SpeedRadioForStep(float step) {
    // The bounds lie half-way between the three steps.
    if (step < 0.0084225f) return kNormal;
    if (step < 0.016845f) return kFastRadio;
    return kVeryFast;
}

void CAEC_Prop::ReadDevice() {
    SetupRecord& setup = TheSetup();
    m_pLink->ReopenReadHandle();
    // Block read 0x81 tells whether the echo canceller is on; a failed read keeps the current
    // flag.
    const std::uint32_t aec = SendWord(m_pLink, 0x8081);
    if (aec != CHIDProtocol::kFailed) m_bAecOn = BlockReadsOn(aec);
    // Below protocol level 13 the parameters and mode blocks are not read, and the NLP state
    // follows the checkbox flag.
    if (m_pLink->m_protocolLevel < 13) {
        m_bNlpState = m_bNlpOn;
        return;
    }
    std::uint16_t value = 0;
    if (m_pLink->GetParameter(kAecPage, 1, &value, 1) >= 0) setup.AECMemory = static_cast<std::int16_t>(value);
    // The memory per band divides by the band count: a count of 0 or below is no count.
    if (m_pLink->GetParameter(kAecPage, 0, &value, 1) >= 0 && static_cast<std::int16_t>(value) >= 1) {
        // Counts above 64 are cut to 64, the size of the band tables.
        setup.NumAECBands = static_cast<std::int16_t>(std::min<int>(static_cast<std::int16_t>(value), kMaxBands));
    }
    if (m_pLink->GetParameterWord(kAecPage, 2, 1, &value) >= 0) m_nW1 = static_cast<std::int16_t>(value);
    if (m_pLink->GetParameterWord(kAecPage, 4, 1, &value) >= 0) m_nW2 = static_cast<std::int16_t>(value);
    // The alternate copy tells whether the program has the section at all.
    if (m_pLink->GetParameterWord(kAecPage, 4, 1, &value, true) >= 0 && value == 0) m_nW2Available = 0;
    if (!m_bTwoSections) {
        if (m_pLink->GetParameterWord(kAecPage, 6, 1, &value) >= 0) m_nW3 = static_cast<std::int16_t>(value);
        if (m_pLink->GetParameterWord(kAecPage, 6, 1, &value, true) >= 0 && value == 0) m_nW3Available = 0;
    }
    // Block reads 0x88 and 0x87 give the aggressive mode and the NLP state; both keep their values
    // when a read fails.
    const std::uint32_t aggressive = SendWord(m_pLink, 0x8088);
    if (aggressive != CHIDProtocol::kFailed) m_bAggressive = BlockReadsOn(aggressive);
    const std::uint32_t nlp = SendWord(m_pLink, 0x8087);
    if (nlp != CHIDProtocol::kFailed) m_bNlpState = BlockReadsOn(nlp);
    m_bNlpOn = m_bNlpState;
}

// The mode radios show nothing checked and are disabled while NLP is off, but m_bAggressive keeps
// its value.
void CAEC_Prop::ShowNlp() {
    SetChecked(*this, kNlp, m_bNlpOn);
    SetChecked(*this, kSoft, m_bNlpOn && !m_bAggressive);
    SetChecked(*this, kAggressiveRadio, m_bNlpOn && m_bAggressive);
    EnableControl(*this, kSoft, m_bNlpOn);
    EnableControl(*this, kAggressiveRadio, m_bNlpOn);
}

BOOL CAEC_Prop::OnInitDialog() {
    CDialog::OnInitDialog();
    SetupRecord& setup = TheSetup();
    // Availability is reset before ReadDevice, which may clear it when the device has no such
    // section.
    m_nW2Available = 1;
    m_nW3Available = m_bTwoSections ? 0 : 1;
    m_bRestored = false;
    // The setup's first band unless the device tells otherwise.
    m_nW1 = m_pW1Table[1];
    m_nW2 = m_pW2Table[1];
    m_nW3 = m_pW3Table[1];
    if (LinkAnswers(m_pLink)) {
        ReadDevice();
    } else {
        m_bNlpState = m_bNlpOn;
    }
    // The band count is clamped to at least 1 because the memory per band divides by it below.
    setup.NumAECBands = static_cast<std::int16_t>(std::clamp<int>(setup.NumAECBands, 1, kMaxBands));

    ShowNlp();
    m_bNlpOrig = m_bNlpOn;
    m_bAggressiveOrig = m_bAggressive;
    m_nMemoryPerBand = setup.AECMemory / setup.NumAECBands;

    // With two sections w3 is -1, which makes DiffersFromTables skip the third table.
    if (m_bTwoSections) m_nW3 = -1;
    m_nW1Orig = m_nW1;
    m_nW2Orig = m_nW2;
    m_nW3Orig = m_nW3;

    // The slider stops short of the memory kept for the third section: memory 100 with three
    // sections gives the range 16 to 84, never below 16.
    const int top = m_nMemoryPerBand - kMinSection * m_nW3Available;
    m_Slider.SetRange(kMinSection, std::max(kMinSection, top));
    m_Slider.SetPos(m_nW1);
    EnableControl(*this, kApply, false);
    // Apply stays disabled until the slider moves, and the speed radio follows band 0's stored
    // step.
    SetChecked(*this, SpeedRadioForStep(setup.AECStepSize[0]), true);
    return TRUE;
}

void CAEC_Prop::OnHScroll(UINT, UINT, CWnd* scrollBar) {
    // Other horizontal scroll messages are ignored; only the split slider recomputes the lengths.
    if (scrollBar == nullptr || scrollBar->GetDlgCtrlID() != kSplitSlider) return;
    const SectionLengths s = SplitSections(m_Slider.GetPos(), m_nMemoryPerBand, m_bTwoSections, m_nW2Available,
                                           m_nW3Available, m_nW3);
    m_nW1 = s.w1;
    m_nW2 = s.w2;
    m_nW3 = s.w3;
    EnableControl(*this, kApply, true);
}

// Inverse lengths go in before restart.Prepare and the lengths themselves after it; then the
// section blocks are switched and the restart is awaited. Slider and Apply are locked until the
// outcome box closes.
void CAEC_Prop::ApplyToDevice(const std::array<std::int16_t, 64>& inverse1, const std::array<std::int16_t, 64>& inverse2,
                              const std::array<std::int16_t, 64>& inverse3, int bands) {
    SetDlgItemText(kApply, "Wait...");
    m_Slider.EnableWindow(FALSE);
    DspRestartOutcome outcome;
    {
        // Busy until the box about the outcome is closed.
        DspHotRestart restart(*m_pLink);
        m_pLink->ReopenReadHandle();
        WriteParameterValues(*m_pLink, kAecPage, 3, inverse1, bands);
        WriteParameterValues(*m_pLink, kAecPage, 5, inverse2, bands);
        if (!m_bTwoSections) WriteParameterValues(*m_pLink, kAecPage, 7, inverse3, bands);
        restart.Prepare();
        std::array<std::int16_t, 64> w1{}, w2{}, w3{};
        std::copy_n(m_pW1Table, kMaxBands, w1.begin());
        std::copy_n(m_pW2Table, kMaxBands, w2.begin());
        std::copy_n(m_pW3Table, kMaxBands, w3.begin());
        WriteParameterValues(*m_pLink, kAecPage, 2, w1, bands);
        WriteParameterValues(*m_pLink, kAecPage, 4, w2, bands);
        if (!m_bTwoSections) WriteParameterValues(*m_pLink, kAecPage, 6, w3, bands);
        // Section 1 runs only while the echo canceller itself is on; sections 2 and 3 follow their
        // flags alone.
        SendWord(m_pLink, m_bAecOn && m_bSectionOn[0] ? 0x8403 : 0x8603);
        SendWord(m_pLink, m_bSectionOn[1] ? 0x8404 : 0x8604);
        SendWord(m_pLink, m_bSectionOn[2] ? 0x8405 : 0x8605);
        outcome = restart.Restart();
        if (outcome == DspRestartOutcome::Resumed) {
            MessageBox(m_bRestored ? "AEC parameters set back to their initial values successfully." : "Successfull.",
                       kTitle, MB_OK | MB_ICONINFORMATION);
        } else {
            MessageBox(DspHotRestart::FailureText(outcome, kAecAllocationFailedText), kTitle,
                       MB_OK | MB_ICONEXCLAMATION);
        }
    }
    SetDlgItemText(kApply, "Apply");
    m_Slider.EnableWindow(TRUE);
    // Focus is not moved back to the slider when the restart went unanswered.
    if (outcome != DspRestartOutcome::RestartUnanswered) m_Slider.SetFocus();
}

void CAEC_Prop::OnApply() {
    EnableControl(*this, kApply, false);
    bool connected = LinkAnswers(m_pLink);
    // A link that does not answer gets one attempt to connect before the write.
    if (!connected && m_pLink != nullptr) connected = m_pLink->Connect(kFamilyKV210, false, true);
    // A connected device below protocol level 13 takes no parameters, so nothing is changed and
    // Apply stays disabled.
    if (connected && m_pLink->m_protocolLevel < 13) return;

    SetupRecord& setup = TheSetup();
    // Here a count of 0 is allowed: the loop and the device writes then cover no bands.
    setup.NumAECBands = static_cast<std::int16_t>(std::clamp<int>(setup.NumAECBands, 0, kMaxBands));
    const int bands = setup.NumAECBands;
    if (m_bTwoSections) {
        // With two sections, sections 1 and 2 both follow W1 and section 3 follows W2.
        m_bSectionOn = {m_nW1 > 0, m_nW1 > 0, m_nW2 > 0};
    } else {
        m_bSectionOn = {m_nW1 > 0, m_nW2 > 0, m_nW3 > 0};
    }
    std::array<std::int16_t, 64> inverse1{}, inverse2{}, inverse3{};
    // The setup tables change even without a device; only the device writes need the connection.
    for (int b = 0; b < bands; ++b) {
        m_pW1Table[b] = m_nW1;
        m_pW2Table[b] = m_nW2;
        m_pW3Table[b] = m_nW3;
        inverse1[b] = InverseLength(m_nW1);
        inverse2[b] = InverseLength(m_nW2);
        inverse3[b] = InverseLength(m_nW3);
    }
    m_Slider.SetFocus();
    if (connected) ApplyToDevice(inverse1, inverse2, inverse3, bands);
}

void CAEC_Prop::OnNonLinearProcess() {
    const bool on = IsChecked(*this, kNlp);
    const bool connected = LinkAnswers(m_pLink);
    if (connected) {
        // Turning NLP off also switches the aggressive block off on the device; turning it back on
        // restores aggressive mode when the flag is still set.
        SendWord(m_pLink, on ? 0x8407 : 0x8607);
        if (!on) SendWord(m_pLink, 0x8608);
    }
    m_bNlpOn = m_bNlpState = on;
    if (!on) {
        if (m_bAggressive && connected) SendWord(m_pLink, 0x8608);
    } else if (m_bAggressive && connected) {
        SendWord(m_pLink, 0x8408);
    }
    // The mode keeps its value while processing is off.
    ShowNlp();
}

// The flag always changes; the word goes out only when the link answers.
void CAEC_Prop::OnSoft() {
    if (LinkAnswers(m_pLink)) SendWord(m_pLink, 0x8608);
    m_bAggressive = false;
}

void CAEC_Prop::OnAggressive() {
    if (LinkAnswers(m_pLink)) SendWord(m_pLink, 0x8408);
    m_bAggressive = true;
}

void CAEC_Prop::SetStep(float step) {
    SetupRecord& setup = TheSetup();
    // Only band 0 is compared, so picking the step already stored sends nothing.
    if (setup.AECStepSize[0] == step) return;
    const int bands = std::clamp<int>(setup.NumAECBands, 0, kMaxBands);
    std::fill_n(setup.AECStepSize.begin(), bands, step);
    // The whole band range of steps is written to parameter 8, even when the link does not answer.
    if (m_pLink != nullptr) m_pLink->SetFloatParameter(kAecPage, 8, setup.AECStepSize.data(), bands);
}

void CAEC_Prop::OnNormal() { SetStep(kNormalStep); }
void CAEC_Prop::OnFast() { SetStep(kFastStep); }
void CAEC_Prop::OnVeryFast() { SetStep(kVeryFastStep); }

// Compares against band 1, the band the opening lengths come from; a negative w3 is ignored.
bool CAEC_Prop::DiffersFromTables(std::int16_t w1, std::int16_t w2, std::int16_t w3) const {
    return w1 != m_pW1Table[1] || w2 != m_pW2Table[1] || (w3 >= 0 && w3 != m_pW3Table[1]);
}

void CAEC_Prop::BackToOpeningLengths() {
    m_nW1 = m_nW1Orig;
    m_nW2 = m_nW2Orig;
    m_nW3 = m_nW3Orig;
    m_bRestored = true;
}

void CAEC_Prop::OnOK() {
    const bool connected = LinkAnswers(m_pLink);
    // A split that was moved but never applied is dropped, unless the DSP could not allocate the
    // filters of the last one applied: then the opening split goes back.
    if (connected && DiffersFromTables(m_nW1, m_nW2, m_nW3) &&
        DspHotRestart::IsAllocationFailure(SendWord(m_pLink, CMD_QUERY_MODE))) {
        BackToOpeningLengths();
        OnApply();
    }
    // On leaving with NLP off, the aggressive flag and the stored NLP state are both cleared.
    if (connected && !m_bNlpOn) m_bNlpState = m_bAggressive = false;
    EndDialog(IDOK);
}

// Handles Cancel and the window's close. An applied split that changed the tables is written back
// to the opening lengths first.
void CAEC_Prop::OnClose() {
    if (DiffersFromTables(m_nW1Orig, m_nW2Orig, m_nW3Orig)) {
        BackToOpeningLengths();
        m_Slider.SetPos(m_nW1Orig);
        OnApply();
    }
    // Without NLP or mode changes the dialog closes without sending anything.
    if (m_bNlpOn == m_bNlpOrig && m_bAggressive == m_bAggressiveOrig) {
        EndDialog(0);
        return;
    }
    // The opening NLP and mode states are sent back only when the link answers; the flags are
    // restored either way.
    if (LinkAnswers(m_pLink)) {
        SendWord(m_pLink, m_bNlpOrig ? 0x8407 : 0x8607);
        SendWord(m_pLink, m_bAggressiveOrig ? 0x8408 : 0x8608);
    }
    m_bNlpOn = m_bNlpState = m_bNlpOrig;
    m_bAggressive = m_bAggressiveOrig;
    EndDialog(0);
}

}  // namespace kv
