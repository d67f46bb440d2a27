#pragma once
// A stand-in panel for the driver tests: carries out plans the way a routing panel does, on a
// record of control looks, and plays its own operations (run start and stop, the idle look, the
// dialogs) the simple way the panels will. A test drives it with commands, 1083, Cancel and end
// messages and reads what it shows.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "panels/wizard/RunStates.h"
#include "panels/wizard/WizardCommands.h"
#include "panels/wizard/WizardContext.h"
#include "panels/wizard/WizardDriver.h"
#include "panels/wizard/WizardSelection.h"

namespace kv::test {

class WizardPanelModel {
public:
    explicit WizardPanelModel(const PanelVariant& variant);

    void Command(WizardCommand command);
    void RecordPlay() { Run(PlanRecordPlay(Context(), selection)); }
    void Cancel() { Run(PlanCancelRun(Context())); }
    void AudioFinished(std::uintptr_t code) { Run(PlanAudioFinished(Context(), selection, code)); }
    void Run(const WizardPlan& plan);
    // A click on point x's icon; a box it asks for is kept in `box`.
    void Click(int x);

    WizardContext Context() const { return {variant, state, playFileName}; }
    bool Shown(int control) const;
    int Icon(int control) const;
    std::string Tip(int control) const;
    // What happened outside the controls, one name each: "start", "stop", "reset routes",
    // "reset view", "copy", "measure", "exit", "uncheck".
    std::string Events() const;
    void ClearEvents() { events.clear(); }

    PanelVariant variant;
    int state = 0;
    WizardSelection selection;
    std::string button = "Exit";
    std::string status;
    bool menusGreyed = false;
    int mode = -1;
    bool recordsToLast = false;
    std::string playFile;
    std::string playFileName;
    std::string playDevice;
    std::vector<Route> routes;  // every route request the rules sent
    std::optional<std::string> fileAnswer;  // the open dialog's answer; none: cancelled
    bool startSucceeds = true;
    int dialogState = kNoState;
    std::optional<WizardBox> box;  // the state when the copy dialog or the delay evaluation ran

private:
    void ResetRunView();
    void StartAudioRun();
    void ResetRoutes();

    std::map<int, bool> m_shown;
    std::map<int, int> m_icons;
    std::map<int, std::string> m_tips;
    std::vector<std::string> events;
    WizardCommand m_fileCommand = WizardCommand::PlayToOutputs;
};

}  // namespace kv::test
