#pragma once
// The world of a panel test: private folders with the settings key and the measurements' test
// signals, scripted prompts, the dialog driver, the in-memory sound system with the device's USB
// audio and the PC's speakers, and (plugged or not) a simulated unit behind the program-wide link
// on the virtual clock.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CKV210ControlApp.h"
#include "app/PanelLoop.h"
#include "app/PanelTable.h"
#include "app/PathSettings.h"
#include "app/SetupRecord.h"
#include "platform/sound/FakeSoundSystem.h"
#include "platform/ui/testing/DialogDriver.h"
#include "tests/app/SetupDeviceRig.h"
#include "tests/app/SetupTestEnvironment.h"
#include "tests/audio/FastSoundClock.h"

namespace kv::test {

class PanelTest : public SetupTestEnvironment {
protected:
    void SetUp() override;
    void TearDown() override;

    // A unit of the main family running `algorithm`; the record runs it too, with its channels.
    SetupDeviceRig& Plug(std::uint16_t algorithm);
    // No unit: an empty bus on the virtual clock; the record runs `algorithm`.
    SetupDeviceRig& Unplugged(std::uint16_t algorithm);

    // Opens a panel of class P on the unit (or off line) as it is, runs the script inside it, then
    // closes it.
    template <class P>
    void RunPanel(const std::function<void(P& panel, CDialog& dlg)>& script) {
        P panel(nullptr);
        RunPanel(panel, script);
    }
    // The same with a panel made by the test (one whose constructor takes more).
    template <class P>
    void RunPanel(P& panel, const std::function<void(P& panel, CDialog& dlg)>& script) {
        driver.OnNextModal([&](CDialog& d) {
            script(panel, d);
            d.EndDialog(1);
        });
        panel.DoModal();
    }

    // The main loop's steps that choose the panel by the record's algorithm.
    static PanelLoopSteps StepsOfTheRecord();

    // The command words the unit got since the last call, without the connection checks (0x0555).
    std::vector<std::uint16_t> SentWords();

    std::filesystem::path InstallFolder() const { return root_ / "install"; }
    std::filesystem::path LastSetupFile() const;

    kv::testing::DialogDriver driver;
    // The driver puts its own prompt service in place; this one, made after it, answers instead.
    ScriptedPrompts prompts_;
    FakeSoundSystem sound;
    FastSoundClock soundClock;
    int pcSpeakers = 0;
    int deviceOut = 0;
    int deviceIn = 0;
    std::optional<SetupDeviceRig> rig;
};

}  // namespace kv::test
