/*
 * Shows and switches one amplifier's level, phantom supply and 6 dB gain step as bits of two
 * device registers, input and output, read when the dialog opens. FindAmplifier gives the entry
 * for m_nIndex, naming its register and bits. Every change goes through SetBits, which sends the
 * word and mirrors the bit in m_nInputBits or m_nOutputBits, so later checks see the new state. An
 * entry without a phantom bit counts as an output, and its phantom and gain boxes are hidden.
 */
#include "panels/dialogs/CMicAmp.h"

#include "panels/dialogs/AmplifierTable.h"
#include "panels/dialogs/BlockDialogLink.h"
#include "panels/dialogs/DialogControls.h"

namespace kv {

namespace {

constexpr int kLineLevel = 1081;
constexpr int kMicrophoneLevel = 1082;
constexpr int kPhantomSupply = 1038;
constexpr int kGain6dB = 1039;
// Output register bit 0x20 is also the noise reducer's "Medium" on devices below level 13; phantom
// supply and microphone level clear it.
constexpr std::uint8_t kOutputBit20 = 0x20;

}  // namespace

BEGIN_MESSAGE_MAP(CMicAmp, CDialog)
    ON_BN_CLICKED(kLineLevel, &CMicAmp::OnLineLevelInput)
    ON_BN_CLICKED(kMicrophoneLevel, &CMicAmp::OnMicrophoneLevelInput)
    ON_BN_CLICKED(kPhantomSupply, &CMicAmp::OnPhantomSupply)
    ON_BN_CLICKED(kGain6dB, &CMicAmp::OnGain6dB)
END_MESSAGE_MAP()

CMicAmp::CMicAmp(CWnd* parent) : CDialog(IDD, parent) {}

void CMicAmp::SetBits(bool outputRegister, std::uint8_t bits, bool set) {
    // The register base is 0x2400 for input or 0x2600 for output, plus 0x100 to set, plus the
    // bits. For example, setting 0x20 in the output register sends 0x2720, and clearing it sends
    // 0x2620.
    const auto word = static_cast<std::uint16_t>((outputRegister ? 0x2600 : 0x2400) + (set ? 0x100 : 0) + bits);
    SendWord(m_pLink, word);
    // The cached byte changes whatever SendWord returns, so it can differ from the device after a
    // failed send.
    std::uint8_t& reg = outputRegister ? m_nOutputBits : m_nInputBits;
    reg = static_cast<std::uint8_t>(set ? (reg | bits) : (reg & ~bits));
}

void CMicAmp::ClearOutputBit20() {
    // No word goes out when the cached bit is already clear.
    if ((m_nOutputBits & kOutputBit20) != 0) SetBits(true, kOutputBit20, false);
}

void CMicAmp::AlignSecondPair() {
    // A second-pair bit is switched only when it differs from the first pair's, so an aligned pair
    // sends nothing.
    auto align = [this](std::uint8_t second, std::uint8_t first) {
        const bool on = (m_nInputBits & first) != 0;
        if (((m_nInputBits & second) != 0) != on) SetBits(false, second, on);
    };
    align(0x20, 0x04);  // level
    align(0x10, 0x02);  // phantom supply
    // The gain step follows only when the second pair has it off (bit set).
    if ((m_nInputBits & 0x40) != 0) SetBits(false, 0x40, (m_nInputBits & 0x08) != 0);
}

BOOL CMicAmp::OnInitDialog() {
    CDialog::OnInitDialog();
    if (LinkAnswers(m_pLink)) {
        const std::uint32_t input = SendWord(m_pLink, 0x34FF);
        // Only the low byte of each answer is kept; a failed read leaves the field's earlier
        // value.
        if (input != CHIDProtocol::kFailed) m_nInputBits = static_cast<std::uint8_t>(input);
        const std::uint32_t output = SendWord(m_pLink, CMD_READ_STATUS_36);
        if (output != CHIDProtocol::kFailed) m_nOutputBits = static_cast<std::uint8_t>(output);
    }

    m_pEntry = FindAmplifier(m_nIndex);
    if (m_pEntry == nullptr) {
        // No such amplifier: nothing to show and nothing to set.
        m_bOutput = true;
        EnableControl(*this, kLineLevel, false);
        EnableControl(*this, kMicrophoneLevel, false);
    } else {
        m_bOutput = m_pEntry->phantomBit == 0;
        // The second pair first takes the first pair's settings, so the boxes show both at once.
        if (m_nIndex == 11) AlignSecondPair();
        m_strTitle = m_pEntry->title;
        const std::uint8_t reg = m_pEntry->outputRegister ? m_nOutputBits : m_nInputBits;
        // A set level bit means microphone level, in whichever register the entry names.
        const bool microphone = (reg & m_pEntry->levelBit) != 0;
        SetChecked(*this, kMicrophoneLevel, microphone);
        SetChecked(*this, kLineLevel, !microphone);
        if (!m_bOutput) {
            SetChecked(*this, kPhantomSupply, (m_nInputBits & m_pEntry->phantomBit) != 0);
            // The gain bit is inverted: clear shows the 6 dB step on.
            SetChecked(*this, kGain6dB, (m_nInputBits & m_pEntry->gainBit) == 0);
            // Phantom supply can be switched only at microphone level.
            EnableControl(*this, kPhantomSupply, microphone);
        }
        if (m_pEntry->outputCaptions) {
            SetDlgItemText(kMicrophoneLevel, "Microphone Level Output");
            SetDlgItemText(kLineLevel, "Line Level Output");
        }
    }
    SetWindowText(m_strTitle);
    if (m_bOutput) {
        ShowControl(*this, kPhantomSupply, false);
        ShowControl(*this, kGain6dB, false);
    }
    return TRUE;
}

void CMicAmp::OnLineLevelInput() {
    if (m_pEntry == nullptr) return;
    // Checking line level clears the level bit.
    SetBits(m_pEntry->outputRegister, m_pEntry->levelBit, !IsChecked(*this, kLineLevel));
    // Line level carries no phantom supply.
    if (m_pEntry->phantomBit != 0) SetBits(false, m_pEntry->phantomBit, false);
    SetChecked(*this, kPhantomSupply, false);
    EnableControl(*this, kPhantomSupply, false);
}

void CMicAmp::OnMicrophoneLevelInput() {
    if (m_pEntry == nullptr) return;
    SetBits(m_pEntry->outputRegister, m_pEntry->levelBit, IsChecked(*this, kMicrophoneLevel));
    ClearOutputBit20();
    EnableControl(*this, kPhantomSupply, true);
}

void CMicAmp::OnPhantomSupply() {
    if (m_pEntry == nullptr || m_pEntry->phantomBit == 0) return;
    const bool on = IsChecked(*this, kPhantomSupply);
    // The phantom bit is always in the input register, even when the level bit lives in the output
    // register.
    SetBits(false, m_pEntry->phantomBit, on);
    if (on) ClearOutputBit20();
}

void CMicAmp::OnGain6dB() {
    if (m_pEntry == nullptr || m_pEntry->gainBit == 0) return;
    // The bit set is the step switched off.
    SetBits(false, m_pEntry->gainBit, !IsChecked(*this, kGain6dB));
}

}  // namespace kv
