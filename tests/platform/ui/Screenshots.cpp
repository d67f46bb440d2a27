// Renders every dialog template the program has (and the layer's demo dialogs) to
// build/screenshots/<template id>.png, to look at; each is as wide as its caption needs.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ui/testing/DialogDriver.h"
#include "res/ResourceStore.h"
#include "tests/platform/ui/DemoDialog.h"

namespace kv::test {
namespace {

TEST(Screenshots, EveryDialogTemplateRendersToAPicture) {
    LoadDemoResources();
    kv::testing::DialogDriver driver;
    const std::filesystem::path dir(KV_SCREENSHOT_DIR);
    std::filesystem::create_directories(dir);
    const std::vector<int> ids = res::ResourceStore::Instance().DialogIds();
    ASSERT_FALSE(ids.empty());
    for (int id : ids) {
        // The demo dialog draws its menu and pictures itself; other templates show as built.
        std::unique_ptr<CDialog> dlg;
        if (id == 900) dlg = std::make_unique<CDemoDlg>();
        else dlg = std::make_unique<CDialog>(static_cast<UINT>(id));
        const std::string file = (dir / (std::to_string(id) + ".png")).string();
        driver.OnNextModal([&](CDialog& d) {
            EXPECT_TRUE(driver.SaveScreenshot(d, file)) << file;
            RECT window{};
            d.GetWindowRect(&window);
            EXPECT_LE(driver.TitleNeed(d), window.Width()) << file << ": " << driver.Title(d);
            d.EndDialog(0);
        });
        dlg->DoModal();
        EXPECT_GT(std::filesystem::file_size(file), 1000u) << file;
    }
}

}  // namespace
}  // namespace kv::test
