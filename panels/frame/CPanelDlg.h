#pragma once
// The frame the five algorithm panels share: what a panel owns, how it opens, refreshes its
// on-line state, mirrors the setup record into its controls and back, loads and saves setups,
// measures the DSP load and ends. The panel's PanelProfile carries what differs as data; the
// virtual hooks below carry what differs as code (the diagram's layout calls, the panel's own
// steps of the refresh and the mirroring, the record/play wizard).

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/CDeviceSetup.h"
#include "app/CMFECToolTip.h"
#include "app/DialogProgressBar.h"
#include "app/DialogStatusText.h"
#include "audio/CAudioWizard.h"
#include "audio/COSCView.h"
#include "audio/CSoundCardMixer.h"
#include "link/CHIDProtocol.h"
#include "panels/diagram/ControlIds.h"
#include "panels/frame/AudioRunGuard.h"
#include "panels/frame/DspLoadMeter.h"
#include "panels/frame/PanelProfile.h"
#include "panels/wizard/WizardCommands.h"
#include "panels/wizard/WizardContext.h"
#include "panels/wizard/WizardPlan.h"
#include "panels/wizard/WizardSelection.h"
#include "platform/system/Clock.h"
#include "platform/ui/CBitmap.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/Controls.h"

namespace kv {

class DiagramControls;

// Menu commands every panel's frame uses.
inline constexpr UINT ID_LOAD_SETUP = 32600;
inline constexpr UINT ID_SAVE_SETUP_AS = 32601;
inline constexpr UINT ID_ABOUT = 32603;
inline constexpr UINT ID_DEVICE_INFORMATION = 32604;
inline constexpr UINT ID_SELECT_PLAYBACK_DEVICE = 32637;
inline constexpr UINT ID_SHOW_CONNECTOR_PINS = 32669;
inline constexpr UINT ID_MAX_DSP_LOAD = 32673;
inline constexpr UINT ID_INSTANT_DSP_LOAD = 32675;
// The wizard's Tools commands are named with the wizard's commands (WizardCommands.h).

// The DSP-load timer, the only timer a panel sets.
inline constexpr UINT_PTR kDspLoadTimer = 1;

class CPanelDlg : public CDialog {
public:
    CPanelDlg(const PanelProfile& profile, CWnd* parent);
    ~CPanelDlg() override;
    const char* GetRuntimeClassName() const override { return m_Profile.className; }
    const PanelProfile& Profile() const { return m_Profile; }

    // The on-line refresh: connect, check that the device still runs an algorithm of this
    // panel (else end with 100), read its setup into the record and the controls, learn the
    // hardware flags and show the on-line picture. A refresh asked for while one runs (a device
    // change during its long reads) runs once more afterwards.
    void UpdateDeviceStatus();
    // Record to controls, controls to record.
    void ApplySetupToControls();
    void StoreControlsToSetup();
    // One reading of the DSP load in the mode the menu chose (nothing in mode 0).
    void MeasureDspLoad();

    // One route request: test point `destination` carries the signal of `source` (a→a gives a
    // point its own signal back). Sent only while the device answers.
    void ConnectPoints(std::uint8_t source, std::uint8_t destination);
    // Every point the panel uses gets its own signal back.
    void ResetRoutes();

    // The one way the panels set a control's tip: empty lines 2 and 3 are dropped, three empty
    // lines remove the tip.
    void AddControlToolTip(UINT id, std::string line1, std::string line2, std::string line3);
    // Writes the status line and shows it (Load Setup may have hidden it).
    void SetStatusText(const std::string& text);
    // A mute state is the picture its icon shows, m_hMutedIcon or m_hUnmutedIcon (an id the
    // template lacks reads as not muted). The diagram controls' mutes are these.
    bool IsMuted(int muteIcon) const;
    void SetMuted(int muteIcon, bool muted);

    // The record and play wizard of the routing panels, carried by the frame: the profile names
    // the panel's kind, and the wizard's rules say what each event does (see WizardDriver.h).
    bool HasWizard() const { return m_Profile.wizard.has_value(); }
    // What the rules read of the panel besides the selection.
    WizardContext Context() const;
    // A rule's effects: the looks in order, then its box, then its route requests.
    void ApplyEffects(const WizardEffects& fx);
    // A wizard step list carried out on the controls, the engine and the link.
    void RunPlan(const WizardPlan& plan);
    // A click on point x of the panel's point table.
    void SelectPoint(int x);
    // The data folder's WaveFiles/LastRecorded.wav, where every recording of the wizard goes.
    static std::string LastRecordingPath();

    // What the panel owns.
    CWnd* m_pParent = nullptr;
    CMenu m_Menu;
    CHIDProtocol m_Protocol;
    CSoundCardMixer m_SoundCard;
    CDeviceSetup m_DeviceSetup;
    std::string m_strPlaybackDevice;
    CMFECToolTip m_ToolTip;
    POINT m_ptMouse{};
    CBitmap m_OnLineBitmap;
    CBitmap m_OffLineBitmap;
    HICON m_hMutedIcon = nullptr;
    HICON m_hUnmutedIcon = nullptr;
    // 145, 146, 143, 144: record point, playback point, and both selected.
    std::array<HICON, 4> m_hPointIcon{};
    int m_nRunState = 0;
    int m_nScopeBufferBytes = 2048;
    int m_nScopeBuffers = 136;
    std::array<std::uint8_t, 8> m_RouteRequest{};
    bool m_bNoConnectorInfo = false;
    bool m_bOutputAmplifiers = true;
    // The panel's copy of the DSP block switches it shows or keeps (by Switches index).
    std::array<bool, 32> m_bSwitch{};
    DspLoadMeter m_DspLoad;
    // The wizard's points, the run its end messages must belong to, and the playback labels of
    // the run going on ([0] the only or the left channel's, [1] the right one's).
    WizardSelection m_Selection;
    AudioRunGuard m_RunGuard;
    std::array<std::string, 2> m_strPlayLabel;

    // Frame controls.
    CStatic m_StatusLine;
    CStatic m_OnLine;
    CProgressCtrl m_RunProgress;
    CListBox m_PinListAnalog;
    CListBox m_PinListDigital;
    std::vector<std::unique_ptr<COSCView>> m_Scopes;
    COSCView* Scope(int id);

    // After the controls: its threads have ended before the controls they report to go.
    CAudioWizard m_AudioWizard;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnCancel() override;

    // Handlers of the frame's commands, bound by the frame's message map or the panel's.
    void OnBack();
    void OnLoadSetup();
    void OnSave();
    void OnSaveSetupAs();
    void OnSelectPlaybackDevice();
    void OnDeviceInformation();
    void OnShowConnectorPins();
    void OnAbout();
    void OnDefaultButton();
    void OnMaxDspLoad();
    void OnInstantDspLoad();
    void OnDspLoadDblClk();
    void OnTimer(UINT_PTR id);
    LRESULT OnDeviceEvent(WPARAM, LPARAM code);
    // Button 1083: Exit in the idle state, else the wizard's Next or Stop.
    virtual void OnRecordPlay();
    // A click on 1083 itself. A click that would be Exit within the double-click time after a
    // click on 1083 stopped a run is ignored: it is the second click of a double click on "Stop".
    void OnRunButton();
    // Cancel of a point choice.
    virtual void OnCancelRun();

    // The wizard's Tools commands (nothing on a panel without the wizard).
    void OnRecordInputs();
    void OnRecordOutputs();
    void OnMonitor();
    void OnPlayToOutputs();
    void OnPlayToInputsRecordOutputs();
    void OnPlayToInputsMonitorOutputs();
    void OnPlayToAudioDevice();
    // The engine's messages. Each is taken only when it belongs to the run going on.
    LRESULT OnAudioFinished(WPARAM code, LPARAM, std::unique_ptr<MessagePayload> payload);
    LRESULT OnAudioUpdate(WPARAM, LPARAM bytesPerChannel, std::unique_ptr<MessagePayload> payload);
    LRESULT OnAudioPlayed(WPARAM, LPARAM bytesPerChannel, std::unique_ptr<MessagePayload> payload);
    // A click on a point icon that the panel's own map does not take goes to SelectPoint.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Hooks of the diagrams, the wizard and the panels' own steps. The defaults do nothing
    // unless said.
    virtual void SetBlockToolTips() {}
    virtual void LayoutUsbAudio() {}
    virtual void LayoutChannels() {}
    virtual void LayoutAutoMix() {}
    // The diagram's looks from the panel's state (greyed block names, pictures), after every
    // mirroring of the record into the controls.
    virtual void UpdateDiagramLooks() {}
    // Runs a block's dialog with the block's name greyed while it is open; afterwards the looks
    // show the block's state again and its check box is brought back over the block.
    void RunBlockDialogOn(DiagramControls& diagram, int blockLabel, int checkBox, const std::function<void()>& run);
    // The idle look after a run (without the wizard only the idle state and the bar hidden).
    virtual void ResetRunView();
    // Ends a run: its messages no longer taken, routes reset, the engine stopped, the menus
    // enabled again.
    virtual void StopAudioRun();
    // Starts a run of the engine for the selection the wizard confirmed: labels, scopes, the
    // engine's fields, then StartEngine.
    virtual void StartAudioRun();
    // Starts the engine as it is filled: Cancel hidden, the run's messages taken from now on.
    // Started: the pin lists hidden and the File and Tools menus greyed. Not started (the engine
    // has shown why): routes reset and the idle look. A panel that fills the engine itself (the
    // far-end delay run, the sound card's transport) starts it here too.
    bool StartEngine();
    // The run's end as the engine reported it: code 0 the playback reached its end (taken as a
    // press of 1083), any other code a wave device failed.
    virtual void OnAudioRunEnded(WPARAM code);
    // The far-end delay run (state 82) has ended and stopped: evaluate its recording.
    virtual void MeasureDelay() {}
    // The points' variant: the kind, the channel shown, the setup's algorithm and channels.
    virtual PanelVariant WizardVariant() const;
    // The save dialog for a copy of the last recording, then the copy.
    void CopyRecording();
    // The name proposed for a copy of a recording, "Record_" with the date and time, in the
    // data folder's WaveFiles (made when missing).
    static std::string ProposedRecordingCopy();
    // Copies a recording; a copy that fails (the recording itself chosen as the target
    // included) shows its box. True when the copy was made.
    bool CopyRecordingFile(const std::string& from, const std::string& to);
    // Whether the panel's 3-way box is in use (checked from its paths' mutes).
    virtual bool HasThreeWay() const { return m_Profile.threeWayBox != 0; }
    // A volume row shows a channel the panel has (the sound card's unused strips do not).
    virtual bool RowInUse(const RecordRow&) const { return true; }
    // The record bytes (device channels) a volume row holds right now, the second -1 when it
    // has one; a panel with a channel selection maps its rows by the selection.
    virtual std::pair<int, int> RowBytes(const RecordRow& row) const { return {row.byte, row.alsoByte}; }
    // The mirroring's panel steps, after the switch flags and before the boxes.
    virtual void ApplyPanelSetupSteps() {}
    // OnInitDialog: the panel's own steps before the status refresh, right after it, and after
    // the title.
    virtual void InitPanelBeforeRefresh() {}
    virtual void InitPanelAfterRefresh() {}
    virtual void InitPanelAfterTitle() {}
    // The status refresh: its first step, the off-line case, the moment the device is found,
    // reading the setup, and the end.
    virtual void OnStatusRefreshStart() {}
    virtual void OnStatusOffLine() {}
    virtual void OnStatusConnecting() {}
    virtual void ReadSetupFromDevice();
    virtual void OnStatusRefreshEnd(bool /*connected*/) {}

    // Steps of OnInitDialog the sound card's own sequence shares.
    void ReadPlaybackDeviceSetting();
    void LoadMenu();
    void AttachSetupControls();
    void LoadPanelIcons();
    void CreateScope(int id);
    void PrepareSlider(int id);
    void FillPinLists();
    void RemovePinMenuWithoutConnectorInfo();
    void SetStatusLineFont();

    // Controls by id, of the kind asked for (nullptr when the template has none of that id).
    CStatic* StaticItem(int id) const;
    CButton* ButtonItem(int id) const;
    CSliderCtrl* SliderItem(int id) const;
    // One volume row from the record's byte.
    void ApplyVolumeRow(const RecordRow& row);
    // A user's click on a control: runs whatever the panel's message map binds to it.
    void ClickItem(int id);
    bool MenuChecked(UINT command) const;

    // The device's algorithm belongs to another panel: stop a run, show the window that runs
    // the panels again and end with 100.
    void EndForAnotherAlgorithm();
    bool RunInProgress() const;

    const PanelProfile& m_Profile;

    // The on-line picture and its tip.
    void ShowOnLineState(bool onLine);

    DECLARE_MESSAGE_MAP()

private:
    void RunCommand(WizardCommand command);
    // The open dialog of a play command; its answer carried out. True when a file was chosen.
    bool SelectPlaybackFile(bool lastRecordingFirst);
    void UncheckUseUsbAudio();
    HICON PointIcon(int picture) const;
    // The point of the wizard's table whose icon is control `id`, or -1.
    int PointOfIcon(int id) const;
    void FeedScopes(bool recorded, LPARAM bytesPerChannel, const MessagePayload* payload);
    void RefreshDeviceStatus();
    void RunRefreshStep(RefreshStep step);
    void StoreAndSaveLastSetup();
    void ApplySwitchFlags();
    void ApplyVolumeRows(bool weights);
    void StoreVolumeRows();
    bool AnyUnmuted(std::span<const int> muteIcons) const;
    void MeasureMaximumDspLoad();
    // A route the unit must carry from now on, whether or not it gets it now.
    void RememberRoute(std::uint8_t source, std::uint8_t destination);
    // One route request, while the unit answers. True when the unit answered it.
    bool SendRoute(std::uint8_t source, std::uint8_t destination);
    // The routes owed to the unit, sent again: a unit that comes back (unplugged, perhaps
    // restarted) carries the points routed for the run or choice going on, or has them given
    // back when the panel reset them while it was away.
    void RouteRunAgain();

    DialogProgressBar m_ProgressAdapter{m_RunProgress};
    DialogStatusText m_StatusAdapter{m_StatusLine};
    bool m_bOnLine = false;  // as the last refresh found the device
    // When a click on 1083 last stopped a run.
    std::optional<Clock::Duration> m_RunButtonStopTime;
    // The routes set since every point last got its own signal back on the unit, the last one
    // of each destination, in the order set; a reset the unit did not get is among them.
    std::vector<std::pair<std::uint8_t, std::uint8_t>> m_RoutesSet;
    bool m_bInStatusRefresh = false;
    bool m_bStatusRefreshAgain = false;
    WizardCommand m_FileCommand = WizardCommand::PlayToOutputs;  // the play command choosing a file
};

}  // namespace kv
