#pragma once
// The world of a block dialog under test: a clean setup record and scripted prompts, the dialog
// driver, and a panel's own device link connected to a simulated unit on the virtual clock (or
// to none).

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "link/CHIDProtocol.h"
#include "platform/ui/testing/DialogDriver.h"
#include "tests/app/SetupDeviceRig.h"
#include "tests/app/SetupTestEnvironment.h"

namespace kv::test {

class BlockDialogTest : public SetupTestEnvironment {
protected:
    void TearDown() override {
        link.CloseDevice();
        rig.reset();
        SetupTestEnvironment::TearDown();
    }

    // A unit of the main family running `algorithm` at `level`, with the panel's link connected
    // to it and the connection's traffic left behind.
    SetupDeviceRig& Plug(std::uint16_t algorithm = 514, int level = 13) {
        FirmwareProfile profile = SimulatedSetupDevice::DefaultProfile();
        profile.algorithmId = algorithm;
        profile.protocolLevel = level;
        rig.emplace(profile);
        EXPECT_TRUE(link.Connect(kFamilyKV210) && link.IsConnected());
        rig->Sent();
        return *rig;
    }
    SimulatedSetupDevice& Device() { return *rig->device; }

    // Command words and requests the unit got since the last look (none without a unit).
    std::vector<std::uint16_t> Words() { return rig ? rig->Words() : std::vector<std::uint16_t>{}; }
    std::vector<std::vector<std::uint8_t>> Sent() {
        return rig ? rig->Sent() : std::vector<std::vector<std::uint8_t>>{};
    }

    // Texts of the boxes shown so far.
    std::vector<std::string> Boxes() const {
        std::vector<std::string> texts;
        for (const ShownPrompt& p : prompts_.Shown()) texts.push_back(p.text);
        return texts;
    }

    std::string ScreenshotPath(const std::string& name) const;

    kv::testing::DialogDriver driver;
    // The driver puts its own prompt service in place; this one, made after it, answers instead.
    ScriptedPrompts prompts_;
    std::optional<SetupDeviceRig> rig;
    CHIDProtocol link;
};

}  // namespace kv::test
