#pragma once
// The amplifier settings of one amplifier: line or microphone level and, for the first input
// pairs, phantom supply and the 6 dB gain step. Every click goes to the device at once as
// register-bit words; the panel copies both register bytes back into the setup afterwards,
// whatever the result:
//
//   CMicAmp dlg(this);
//   dlg.m_nIndex = 3;
//   dlg.m_nInputBits = TheSetup().MicAmpBits;
//   dlg.m_nOutputBits = TheSetup().OutAmpBits;
//   dlg.m_pLink = &m_Protocol;
//   dlg.DoModal();
//   TheSetup().MicAmpBits = dlg.m_nInputBits;
//   TheSetup().OutAmpBits = dlg.m_nOutputBits;

#include <cstdint>
#include <string>

#include "link/CHIDProtocol.h"
#include "platform/ui/CDialog.h"

namespace kv {

struct AmplifierEntry;

class CMicAmp : public CDialog {
public:
    static constexpr UINT IDD = 145;
    explicit CMicAmp(CWnd* parent = nullptr);
    const char* GetRuntimeClassName() const override { return "CMicAmp"; }

    // Set by the panel.
    int m_nIndex = 0;                 // amplifier 0-15
    std::uint8_t m_nInputBits = 0;    // input register byte (MicAmpBits), handed back
    std::uint8_t m_nOutputBits = 0;   // output register byte (OutAmpBits), handed back
    CHIDProtocol* m_pLink = nullptr;  // the panel's device object, not owned

    // Own.
    bool m_bOutput = false;  // the amplifier has no phantom supply and no gain step
    std::string m_strTitle;

protected:
    BOOL OnInitDialog() override;
    void OnLineLevelInput();
    void OnMicrophoneLevelInput();
    void OnPhantomSupply();
    void OnGain6dB();
    DECLARE_MESSAGE_MAP()

private:
    // Sets or clears bits of the amplifier's register, in the byte and in the device.
    void SetBits(bool outputRegister, std::uint8_t bits, bool set);
    void ClearOutputBit20();
    // Gives the second input pair the first pair's settings (index 11 drives both).
    void AlignSecondPair();
    const AmplifierEntry* m_pEntry = nullptr;
};

}  // namespace kv
