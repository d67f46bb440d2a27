#pragma once
// A clean program state for setup tests: private config and data folders, a fresh setup record
// and path settings, scripted prompts, and a stand-in for the device link.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/SetupLink.h"
#include "tests/support/ScriptedPrompts.h"

namespace kv::test {

// The link as SetAlgorithm sees it, with no device behind it; counts how often it was asked.
class FakeSetupLink final : public SetupLink {
public:
    bool connected = false;
    bool configReadable = false;
    int memoryType = 0;
    bool locked = false;
    int connectedQueries = 0;

    bool IsConnected() override {
        ++connectedQueries;
        return connected;
    }
    bool ReadHardwareConfiguration(HardwareConfiguration& config) override {
        if (configReadable) config.memoryType = memoryType;
        return configReadable;
    }
    bool IsConfigurationLocked() override { return locked; }
    CHIDProtocol& Protocol() override { return protocol; }
    bool Connect(int) override { return connected; }
    bool ResetDevice() override { return false; }
    bool HasMinimumFirmware() override { return false; }

    CHIDProtocol protocol;
};

class SetupTestEnvironment : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The settings key's file, created with the given INI text.
    void WriteSettingsKey(const std::string& text);
    std::string ReadFile(const std::filesystem::path& p) const;
    void WriteFile(const std::filesystem::path& p, const std::string& bytes) const;
    std::filesystem::path KeyFile() const;

    std::filesystem::path root_;
    FakeSetupLink link_;
    ScriptedPrompts prompts_;
};

}  // namespace kv::test
