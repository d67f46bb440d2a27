#pragma once
// One noise reducer's level (Low, Medium, High) and, where the panel offers it, de-reverberation.
// On devices of protocol level 13 or more the level is a Q15 value on parameter page 2; older
// devices take it as two bits of the output amplifier register. The panel takes the level back
// into the setup whatever the result:
//
//   CNRProp dlg(this);
//   dlg.m_bFarEnd = true;                       // the speaker-side reducer
//   dlg.m_bDeReverberationAvailable = false;
//   dlg.m_nLevel = TheSetup().SpkNRLevel;
//   dlg.m_pLink = &m_Protocol;
//   dlg.DoModal();
//   TheSetup().SpkNRLevel = dlg.m_nLevel;
//
// The noise-reduction panel sets m_nChannel (1-4) instead of m_bFarEnd, and takes
// m_bDeReverberation back as well.
//
// On an older unit the level lives in the output register, which Save writes whole from the
// record: the panel hands the dialog the record's byte and takes it back, as for CMicAmp:
//
//   dlg.m_nRegister = TheSetup().OutAmpBits;
//   ...
//   if (dlg.HoldsRegister()) TheSetup().OutAmpBits = dlg.m_nRegister;

#include <cstdint>

#include "link/CHIDProtocol.h"
#include "platform/ui/CDialog.h"

namespace kv {

class CNRProp : public CDialog {
public:
    static constexpr UINT IDD = 160;
    explicit CNRProp(CWnd* parent = nullptr);
    const char* GetRuntimeClassName() const override { return "CNRProp"; }

    // The radio a level selects (1123 Low, 1124 Medium, 1125 High), 0 for none.
    static int RadioForLevel(std::uint16_t level, int low, int medium, int high);
    // The radio the older devices' register bits select.
    static int RadioForRegister(std::uint8_t outputBits);
    // m_nRegister is the unit's output register with the level chosen: an older unit's
    // microphone or channel reducer (the far end's level cannot be set there).
    bool HoldsRegister() const { return !m_bParameterMode && !m_bFarEnd; }

    bool m_bParameterMode = true;             // level 13 or more, or no device
    bool m_bDeReverberation = false;          // in/out; the device's state wins when it answers
    bool m_bDeReverberationAvailable = true;  // shows the de-reverberation box
    bool m_bFarEnd = false;                   // the speaker-side reducer
    std::uint16_t m_nLevel = 0;               // in/out: Q15 level
    bool m_bLevelChosen = false;              // out: a Q15 level was chosen and sent, even the
                                              // one the dialog opened with
    int m_nChannel = 0;                       // 1-4: a channel of the noise-reduction algorithms
    int m_nLow = 13106;
    int m_nMedium = 6553;
    int m_nHigh = 3276;
    std::uint8_t m_nRegister = 0;             // in/out: output amplifier register (older devices);
                                              // the unit's byte replaces it when read
    CHIDProtocol* m_pLink = nullptr;          // the panel's device object, not owned

protected:
    BOOL OnInitDialog() override;
    void OnDeReverberation();
    void OnLow();
    void OnMedium();
    void OnHigh();
    DECLARE_MESSAGE_MAP()

private:
    void Choose(int radio);
};

}  // namespace kv
