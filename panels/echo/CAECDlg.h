#pragma once
// The echo-canceller panel (algorithms 514, 515, 516, 522, 523, 524): its diagram of the receive
// and send paths with the USB and 3-way paths between them, the layout switches, the channel
// selection, and the handlers that send every change to the unit at once.

#include <array>
#include <utility>

#include "panels/echo/CEchoPanelDlg.h"
#include "panels/diagram/ChannelRow.h"

namespace kv {

struct DelayAnalysis;

class CAECDlg : public CEchoPanelDlg {
public:
    static constexpr UINT IDD = 137;
    explicit CAECDlg(CWnd* parent);
    static const PanelProfile& TheProfile();

    // "Channel 1" (1) or "Channel 2" (2).
    int m_nSelectedChannel = 1;
    // 136, 147, 139, 148 (kAmplifierPictures): the amplifier pictures of the two channels.
    std::array<HICON, 4> m_hAmplifierIcon{};

    void SetBlockToolTips() override;
    // The diagram's looks from the panel's state: block names grey while their block is off,
    // the amplifiers in the colour of the channel shown.
    void UpdateDiagramLooks() override;

protected:
    bool HasThreeWay() const override;
    PanelVariant WizardVariant() const override;
    bool RowInUse(const RecordRow& row) const override;
    std::pair<int, int> RowBytes(const RecordRow& row) const override;
    void ApplyPanelSetupSteps() override;
    void InitPanelBeforeRefresh() override;
    void InitPanelAfterTitle() override;

    ChannelChoice Choice() const override;
    // The channel shown.
    void OnSelChangeChannel();
    // The amplifiers' Setting items and double-clicks.
    void OnAudioInAmplifier();
    void OnAudioOutAmplifier();
    void OnMicrophoneAmplifier();
    void OnSpeakerAmplifier();
    // The far-end delay (algorithm 515): the switch, its value, its measurement.
    void OnEnableFarEndDelay();
    void OnFarEndDelayValue();
    void OnMeasureFarEndDelay();
    // The measurement run (state 82) ended and stopped: its recording evaluated, the delay
    // offered to the unit.
    void MeasureDelay() override;
    // The delay run gives back what it changed when it stops, and when it could not start.
    void StopAudioRun() override;
    void ResetRunView() override;

    DECLARE_MESSAGE_MAP()

private:
    void KeepRowInRecord(const ChannelRow& row);
    void ReadRowForChannel(const ChannelRow& row);
    // The speaker and Audio-Out amplifier dialogs: only with settable output amplifiers, and
    // only for "Channel 1".
    bool OutputAmplifierDialogsOpen() const;
    // The switch's check mark, the value and measurement items and the "Delay" block.
    void ShowFarEndDelayState(bool on);
    // Every band's sections shortened to what the delay leaves, in the record and, on line, in
    // the unit with the DSP restarted.
    void ShortenSectionsForDelay(bool connected);
    // The delay run's points, routes, engine and scopes; false when the engine did not start.
    bool StartDelayRun();
    // What the delay run changed on the panel, given back once: the USB-to-speaker mute and the
    // label it wrote.
    void EndDelayRun();
    // The recording's figures on the scopes and the label, and the judgement.
    void ShowDelayResult(const DelayAnalysis& result);

    bool m_bDelayRun = false;          // a delay run was started and has not given back yet
    bool m_bUnmutedForDelay = false;   // the run unmuted the USB-to-speaker path
};

}  // namespace kv
