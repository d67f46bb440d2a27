/*
 * Runs one noise reducer's level dialog. OnInitDialog picks parameter mode or register mode from
 * the link, reads de-reverberation and the older register byte, and checks the radio that matches.
 * Every radio click goes through Choose, which either writes the level as a page 2 parameter or
 * sets register bits 0x20 and 0x40. m_nLevel, m_nRegister and m_bDeReverberation hold what the
 * caller reads back.
 */
#include "panels/dialogs/CNRProp.h"

#include <cstdio>

#include "panels/dialogs/BlockDialogLink.h"
#include "panels/dialogs/DialogControls.h"

namespace kv {

namespace {

constexpr int kDeReverberation = 1162;
constexpr int kLow = 1123;
constexpr int kMedium = 1124;
constexpr int kHigh = 1125;
constexpr int kLevelGroup = 1220;
constexpr std::uint8_t kLevelPage = 2;
constexpr int kMixer540 = 540;

// Page 2 parameter of a reducer's level: the channel's, else the far end's, else the microphone's.
std::uint8_t LevelParameter(int channel, bool farEnd) {
    // Channels 2-4 have their own parameters, and any other channel falls to the default. For
    // example, channel 1 of a microphone reducer gets 6.
    switch (channel) {
    case 2: return 11;
    case 3: return 16;
    case 4: return 21;
    default: return farEnd ? 1 : 6;
    }
}

// These are the algorithms for which Choose also copies the level to page 3, parameter 17.
bool IsEchoCancellerId(std::uint32_t id) {
    switch (id) {
    case 514: case 515: case 516: case 517: case 518: case 523: case 530: case 531: case 540: return true;
    default: return false;
    }
}

}  // namespace

BEGIN_MESSAGE_MAP(CNRProp, CDialog)
    ON_BN_CLICKED(kDeReverberation, &CNRProp::OnDeReverberation)
    ON_BN_CLICKED(kLow, &CNRProp::OnLow)
    ON_BN_CLICKED(kMedium, &CNRProp::OnMedium)
    ON_BN_CLICKED(kHigh, &CNRProp::OnHigh)
END_MESSAGE_MAP()

CNRProp::CNRProp(CWnd* parent) : CDialog(IDD, parent) {}

int CNRProp::RadioForLevel(std::uint16_t level, int low, int medium, int high) {
    // Each bound is truncated and compared as an unsigned 16-bit value.
    const auto highBound = static_cast<std::uint16_t>((medium + high) / 2);
    // With the defaults 13106, 6553 and 3276, the bounds are 4914, 9829 and 16382 (1.25 × 13106,
    // truncated). A level of 6553 fails the first test and gives Medium; a level of 20000 passes
    // none and gives 0.
    const auto mediumBound = static_cast<std::uint16_t>((low + medium) / 2);
    const auto lowBound = static_cast<std::uint16_t>(static_cast<int>(1.25 * low));
    if (level < highBound) return kHigh;
    if (level < mediumBound) return kMedium;
    if (level < lowBound) return kLow;
    return 0;
}

int CNRProp::RadioForRegister(std::uint8_t outputBits) {
    // 0x40 wins over 0x20, so 0x60 reads as High, and a byte with neither bit set reads as Low.
    if ((outputBits & 0x40) != 0) return kHigh;
    if ((outputBits & 0x20) != 0) return kMedium;
    return kLow;
}

BOOL CNRProp::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(m_bFarEnd ? "Speaker Noise Reduction Properties" : "Michrophone Noise Reduction Properties");
    // These are reset on every open, so anything the caller put in m_bParameterMode or in the
    // three level fields is overwritten.
    m_bParameterMode = true;
    m_nLow = 13106;
    m_nMedium = 6553;
    m_nHigh = 3276;

    if (LinkAnswers(m_pLink)) {
        if (m_pLink->m_protocolLevel < 13) {
            m_bParameterMode = false;
            if (m_bFarEnd) {
                m_nRegister = 0;
                MessageBox("Noise reduction control of far-end signal is not supported in this version.",
                           "Noise Reduction Properties", MB_OK | MB_ICONINFORMATION);
                for (int id : {kLow, kMedium, kHigh}) EnableControl(*this, id, false);
            } else {
                const std::uint32_t answer = SendWord(m_pLink, CMD_READ_STATUS_36);
                // On failure the caller's byte stays; otherwise the answer's low byte replaces it.
                if (answer != CHIDProtocol::kFailed) m_nRegister = static_cast<std::uint8_t>(answer);
            }
        } else if (m_pLink->m_algorithmId == kMixer540) {
            m_nLow = 16383;
            m_nMedium = 10354;
            m_nHigh = 6553;
        }
        if (m_bDeReverberationAvailable) {
            const std::uint32_t answer = SendWord(m_pLink, 0x8092);
            if (answer != CHIDProtocol::kFailed) m_bDeReverberation = BlockReadsOn(answer);
        }
    }

    if (m_nChannel > 0) {
        char text[64];
        std::snprintf(text, sizeof text, "Channel %d Noise Reduction Level", m_nChannel);
        SetDlgItemText(kLevelGroup, text);
    }
    if (m_bDeReverberationAvailable) {
        SetChecked(*this, kDeReverberation, m_bDeReverberation);
    } else {
        ShowControl(*this, kDeReverberation, false);
    }
    // When RadioForLevel returns 0, every radio stays unchecked.
    const int radio = m_bParameterMode ? RadioForLevel(m_nLevel, m_nLow, m_nMedium, m_nHigh) : RadioForRegister(m_nRegister);
    if (radio != 0) SetChecked(*this, radio, true);
    return TRUE;
}

void CNRProp::OnDeReverberation() {
    m_bDeReverberation = IsChecked(*this, kDeReverberation);
    SendWord(m_pLink, m_bDeReverberation ? 0x8412 : 0x8612);
}

void CNRProp::Choose(int radio) {
    // Returns without effect unless the clicked radio is now checked.
    if (!IsChecked(*this, radio)) return;
    if (m_bParameterMode) {
        m_nLevel = static_cast<std::uint16_t>(radio == kLow ? m_nLow : radio == kMedium ? m_nMedium : m_nHigh);
        // This is set before the link test, so a dialog with no device still hands back the chosen
        // level.
        m_bLevelChosen = true;
        if (m_pLink == nullptr) return;
        const std::uint8_t param = LevelParameter(m_nChannel, m_bFarEnd);
        m_pLink->SetParameter(kLevelPage, param, &m_nLevel, 1);
        // The echo cancellers keep the microphone reducer's level on page 3 as well.
        if (param != 1 && IsEchoCancellerId(m_pLink->m_algorithmId)) m_pLink->SetParameter(3, 17, &m_nLevel, 1);
        return;
    }
    // Older devices: bits 0x20 (Medium) and 0x40 (High) of the output register.
    const bool medium = radio == kMedium;
    const bool high = radio == kHigh;
    // Each bit is set or cleared by its own word, Medium's first, and then the byte mirrors them.
    // For example, 0x65 with High chosen becomes 0x45.
    SendWord(m_pLink, medium ? 0x2720 : 0x2620);
    SendWord(m_pLink, high ? 0x2740 : 0x2640);
    m_nRegister = static_cast<std::uint8_t>((m_nRegister & ~0x60) | (medium ? 0x20 : 0) | (high ? 0x40 : 0));
}

void CNRProp::OnLow() { Choose(kLow); }
void CNRProp::OnMedium() { Choose(kMedium); }
void CNRProp::OnHigh() { Choose(kHigh); }

}  // namespace kv
