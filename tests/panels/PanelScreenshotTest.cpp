// Every panel's template as a user first sees it, on the simulated unit and off line, written to
// build/screenshots/ to be looked at.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/PanelTable.h"
#include "tests/panels/PanelTestRig.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

using PanelScreenshotTest = PanelTest;

// Each of the eight shots opens twice, on line and then off line, which gives sixteen images. A
// failed Create stops the whole test, because ASSERT returns from the test body.
TEST_F(PanelScreenshotTest, EveryPanelOnLineAndOffLine) {
    struct Shot {
        int algorithm;
        int channels;
        const char* name;
    };
    const Shot shots[] = {{514, 1, "137-aec"},   {518, 4, "156-mixer"},     {513, 4, "149-nr"},
                          {512, 2, "149-nr-2"},  {529, 6, "162-soundcard"}, {526, 2, "162-soundcard-2"},
                          {517, 1, "163-stereo"}, {531, 1, "163-stereo-531"}};
    const fs::path dir(KV_SCREENSHOT_DIR);
    fs::create_directories(dir);
    for (const Shot& shot : shots) {
        for (bool onLine : {true, false}) {
            if (onLine) {
                Plug(static_cast<std::uint16_t>(shot.algorithm));
            } else {
                Unplugged(static_cast<std::uint16_t>(shot.algorithm));
            }
            // This runs after Plug or Unplugged, which may already have set NumChannels from the
            // algorithm table, so the shot's own count wins. For example, 512 is shot with 2
            // channels whatever the table says.
            TheSetup().NumChannels = static_cast<std::uint8_t>(shot.channels);
            std::unique_ptr<CDialog> panel = ThePanelTable().Create(shot.algorithm, nullptr);
            ASSERT_NE(panel, nullptr) << shot.algorithm;
            const std::string file = std::string(shot.name) + (onLine ? "-on-line.png" : "-off-line.png");
            // The handler is registered before DoModal and runs inside it. It checks that the
            // bitmap of control 1148 differs between on line and off line, saves the image as the
            // name plus the mode suffix (for example 149-nr-2-off-line.png), then ends the dialog
            // so that DoModal returns.
            driver.OnNextModal([&](CDialog& d) {
                EXPECT_EQ(driver.BitmapId(d, 1148), onLine ? 156 : 158) << file;
                EXPECT_TRUE(driver.SaveScreenshot(d, (dir / file).string()));
                d.EndDialog(1);
            });
            panel->DoModal();
        }
    }
}

}  // namespace
}  // namespace kv::test
