/*
 * Builds screenshot file paths under KV_SCREENSHOT_DIR and creates that directory first if it is
 * missing.
 */
#include "tests/panels/dialogs/BlockDialogTest.h"

#include <filesystem>

namespace kv::test {

std::string BlockDialogTest::ScreenshotPath(const std::string& name) const {
    const std::filesystem::path dir(KV_SCREENSHOT_DIR);
    std::filesystem::create_directories(dir);
    return (dir / (name + ".png")).string();
}

}  // namespace kv::test
