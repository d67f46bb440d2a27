#pragma once
// The fixture of the dialog layer's tests: the demo dialogs' resources loaded, and a driver that
// runs a script inside each modal loop.

#include <gtest/gtest.h>

#include "platform/ui/testing/DialogDriver.h"
#include "tests/platform/ui/DemoDialog.h"

namespace kv::test {

class DemoDialogTest : public ::testing::Test {
protected:
    void SetUp() override { LoadDemoResources(); }
    kv::testing::DialogDriver driver;
};

}  // namespace kv::test
