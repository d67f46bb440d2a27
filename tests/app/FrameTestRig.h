#pragma once
// The start dialog's world for tests: private folders and scripted prompts, the program-wide
// link before a simulated unit on the virtual clock (plugged or not), the dialog driver, and the
// stand-in panel registered for every algorithm id.

#include <memory>
#include <optional>
#include <vector>

#include "app/CKV210ControlApp.h"
#include "app/PanelTable.h"
#include "platform/ui/testing/DialogDriver.h"
#include "tests/app/SetupDeviceRig.h"
#include "tests/app/SetupTestEnvironment.h"
#include "tests/app/StandInPanel.h"

namespace kv::test {

inline const std::initializer_list<int> kEveryAlgorithm = {512, 513, 514, 515, 516, 517, 518, 519, 520, 521,
                                                           522, 523, 524, 526, 527, 528, 529, 531, 540};

class FrameTest : public SetupTestEnvironment {
protected:
    void SetUp() override {
        SetupTestEnvironment::SetUp();
        LoadStandInResources();
        TheApp().m_bKernelDeviceEvents = false;
        TheApp().m_strInstanceFolder = (root_ / "run").string();
        ThePanelTable().Register(kEveryAlgorithm, StandInFactory(0, &opened));
    }
    void TearDown() override {
        ThePanelTable().Unregister(kEveryAlgorithm);
        rig.reset();
        SetupTestEnvironment::TearDown();
    }
    // A unit of the main family, running `algorithm`.
    SetupDeviceRig& Plug(std::uint16_t algorithm = 514) {
        FirmwareProfile profile = SimulatedSetupDevice::DefaultProfile();
        profile.algorithmId = algorithm;
        rig.emplace(profile);
        return *rig;
    }
    // No unit: an empty bus on the virtual clock.
    SetupDeviceRig& Unplugged() {
        Plug();
        rig->device->Unplug();
        return *rig;
    }

    // Clicks a radio or check box on its mark: the whole control is not a hit area for Qt's
    // buttons, only the mark and the caption.
    bool ClickButton(CWnd& dlg, int id) {
        const RECT r = driver.ControlRect(dlg, id);
        if (!driver.Enabled(dlg, id) || !driver.Visible(dlg, id)) return false;
        return driver.ClickAt(dlg, POINT{r.left + 6, (r.top + r.bottom) / 2});
    }

    kv::testing::DialogDriver driver;
    // The driver puts its own prompt service in place; this one, made after it, answers instead.
    ScriptedPrompts prompts_;
    std::optional<SetupDeviceRig> rig;
    std::vector<int> opened;
};

}  // namespace kv::test
