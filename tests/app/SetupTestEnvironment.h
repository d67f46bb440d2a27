#pragma once
// A clean program state for setup tests: private config and data folders, a fresh setup record
// and path settings, scripted prompts, and the program-wide link closed.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/ScriptedPrompts.h"

namespace kv::test {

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
    // This test's own runtime folder (short, for socket paths): what the tool broadcasts to other
    // instances stays in it.
    std::filesystem::path runtime_;
    ScriptedPrompts prompts_;
};

}  // namespace kv::test
