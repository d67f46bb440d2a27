/*
 * Matches the setup's colour filter against eight presets when the dialog opens, sends each
 * clicked preset to the device at once, and on closing either copies the chosen preset into the
 * setup (OK) or sends the setup's filter back (Cancel). The preset taps come from ColorFilterSet
 * for the setup's bandwidth. m_nOpening and m_nChosen carry the state from the opening match
 * through the clicks to either ending.
 */
#include "panels/dialogs/CColorFiltersDlg.h"

#include <algorithm>

#include "app/SetupDeviceMapping.h"
#include "app/SetupRecord.h"

namespace kv {

namespace {
constexpr std::uint8_t kFilterPage = 1;
constexpr std::uint8_t kMicrophoneParam = 3;
constexpr std::uint8_t kSpeakerParam = 0;
}  // namespace

BEGIN_MESSAGE_MAP(CColorFiltersDlg, CDialog)
    ON_BN_CLICKED(kPresetIds[0], &CColorFiltersDlg::OnFilter1)
    ON_BN_CLICKED(kPresetIds[1], &CColorFiltersDlg::OnFilter2)
    ON_BN_CLICKED(kPresetIds[2], &CColorFiltersDlg::OnFilter3)
    ON_BN_CLICKED(kPresetIds[3], &CColorFiltersDlg::OnFilter4)
    ON_BN_CLICKED(kPresetIds[4], &CColorFiltersDlg::OnFilter5)
    ON_BN_CLICKED(kPresetIds[5], &CColorFiltersDlg::OnFilter6)
    ON_BN_CLICKED(kPresetIds[6], &CColorFiltersDlg::OnFilter7)
    ON_BN_CLICKED(kPresetIds[7], &CColorFiltersDlg::OnFilter8)
END_MESSAGE_MAP()

CColorFiltersDlg::CColorFiltersDlg(CWnd* parent) : CDialog(IDD, parent) {}

void CColorFiltersDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    for (int i = 0; i < kColorFilterPresets; ++i) DDX_Control(pDX, kPresetIds[i], m_Buttons[i]);
}

int CColorFiltersDlg::MatchPreset(const std::int16_t* coefficients, int length, int bandwidth) {
    const auto& set = ColorFilterSet(bandwidth);
    // Only bandwidths 1 and 2 compare taps. For any other bandwidth, the first preset whose length
    // equals the given length is taken, whatever its taps.
    const bool compare = bandwidth == 1 || bandwidth == 2;
    for (int i = 0; i < kColorFilterPresets; ++i) {
        if (kColorFilterLengths[i] != length) continue;
        if (!compare || std::equal(set[i].begin(), set[i].begin() + length, coefficients)) return i;
    }
    return -1;
}

void CColorFiltersDlg::WriteFilter(CHIDProtocol* link, bool microphone, const std::int16_t* coefficients, int length) {
    if (link == nullptr) return;
    const std::uint8_t param = microphone ? kMicrophoneParam : kSpeakerParam;
    if (length > 0) {
        link->SetSymmetricBlock(kFilterPage, param, coefficients, length);
    } else {
        // An empty filter goes out as a block header with no taps.
        link->SetParameter(kFilterPage, param, nullptr, 0);
    }
}

BOOL CColorFiltersDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_nChosen = -1;
    SetWindowText(m_bMicrophone ? "Microphone Color Filter" : "Speaker Color Filter");
    // A length the setup cannot hold matches nothing and is never read past the 65 taps.
    const int length = m_nLength;
    m_nOpening = -1;
    if (m_pCoefficients != nullptr && length >= 0 && length <= kColorFilterTaps) {
        m_nOpening = MatchPreset(m_pCoefficients, length, TheSetup().Bandwidth);
    }
    // With no match m_nChosen stays -1, so OK without a click leaves the setup's taps and length
    // as they were.
    if (m_nOpening >= 0) {
        m_Buttons[m_nOpening].SetCheck(BST_CHECKED);
        m_nChosen = m_nOpening;
    }
    for (int i = 0; i < kColorFilterPresets; ++i) m_Buttons[i].SetWindowText(kColorFilterNames[i]);
    return TRUE;
}

void CColorFiltersDlg::Choose(int preset) {
    m_nChosen = preset;
    // The preset is written for the bandwidth in force now, not the one matched at opening.
    WriteFilter(m_pLink, m_bMicrophone, ColorFilterSet(TheSetup().Bandwidth)[preset].data(), kColorFilterLengths[preset]);
}

void CColorFiltersDlg::OnOK() {
    if (m_nChosen >= 0 && m_nChosen < kColorFilterPresets && m_pCoefficients != nullptr) {
        // The length is stored before the copy, because copy_n then takes exactly that many taps
        // from the preset.
        m_nLength = kColorFilterLengths[m_nChosen];
        const ColorFilterTaps& taps = ColorFilterSet(TheSetup().Bandwidth)[m_nChosen];
        std::copy_n(taps.begin(), m_nLength, m_pCoefficients);
    }
    EndDialog(IDOK);
}

void CColorFiltersDlg::OnCancel() {
    // Nothing goes back when the last click was the opening preset, or when there was no click and
    // nothing matched, since both are -1.
    if (m_nChosen != m_nOpening && m_pCoefficients != nullptr) {
        WriteFilter(m_pLink, m_bMicrophone, m_pCoefficients, ClampColorFilterLength(m_nLength));
    }
    EndDialog(0);
}

}  // namespace kv
