// Version texts, the About box that shows the program's own, and the device identification box.
#include <gtest/gtest.h>

#include "app/CAboutDlg.h"
#include "app/CVersionInfo.h"
#include "app/ProgramLink.h"
#include "app/ShowDeviceIdentification.h"
#include "platform/ui/qt/QtPromptService.h"
#include "platform/ui/testing/DialogDriver.h"
#include "tests/app/SetupDeviceRig.h"
#include "tests/link/LinkRig.h"
#include "tests/support/ScriptedPrompts.h"

namespace kv::test {
namespace {

// A version reader that finds one named file carrying a given block.
class FixedVersionInfo : public CVersionInfo {
public:
    explicit FixedVersionInfo(std::optional<VersionResource> block) : m_fixed(std::move(block)) {}

protected:
    // Every name but "other.bin" gets the fixed block, so "other.bin" stands for a file with no
    // version resource.
    std::optional<VersionResource> ReadVersionResource(const std::string& fileName) const override {
        if (fileName == "other.bin") return std::nullopt;
        return m_fixed;
    }

private:
    std::optional<VersionResource> m_fixed;
};

TEST(VersionText, LongAndShortFormsWithTheSpecialBuildAfterABlank) {
    struct Case {
        VersionResource block;
        bool shortForm;
        std::string text;
    };
    // The long form shows all four numbers and the short form only the first two. The special
    // build follows the blank, so an empty one leaves a trailing blank: {2, 1, 0, 7, ""} in short
    // form gives " 2.1 ".
    const std::vector<Case> cases = {
        {{2, 1, 0, 7, ""}, false, " 2.1.0.7 "},
        {{2, 1, 0, 7, ""}, true, " 2.1 "},
        {{4, 12, 3, 65535, "beta for the lab"}, false, " 4.12.3.65535 beta for the lab"},
    };
    for (const Case& c : cases) {
        FixedVersionInfo info(c.block);
        EXPECT_EQ(info.Load("kv.bin", c.shortForm), c.text);
        EXPECT_EQ(info.m_nRevision, c.block.revision);
        EXPECT_EQ(info.m_strFileName, "kv.bin");
        EXPECT_EQ(info.GetStringValue("Comments"), nullptr);
    }
}

TEST(VersionText, AFileWithoutVersionGivesAnEmptyTextAndZeroes) {
    FixedVersionInfo info(VersionResource{3, 2, 1, 0, "x"});
    ASSERT_EQ(info.Load("kv.bin", false), " 3.2.1.0 x");
    // Loading a file without a version right after one with a version must clear the earlier
    // fields: m_nMajor goes from 3 back to 0.
    EXPECT_EQ(info.Load("other.bin", false), "");
    EXPECT_EQ(info.m_nMajor, 0u);
    EXPECT_EQ(info.GetStringValue("SpecialBuild"), nullptr);
}

TEST(AboutBox, ShowsTheProgramVersionAfterTheProductName) {
    kv::testing::DialogDriver driver;
    CVersionInfo own;
    // A null file name reads the program's own version. It depends on the build, so it is only
    // checked to be non-empty.
    const std::string version = own.Load(nullptr, false);
    EXPECT_NE(version, "");
    CAboutDlg dlg;
    driver.OnNextModal([&](CDialog& d) {
        EXPECT_EQ(driver.Title(d), "About OrvanelSDK");
        EXPECT_EQ(driver.Text(d, 1101), "Orvanel SDK Version " + version);
        driver.Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
}

TEST(DeviceIdentification, ReportOfTheConnectedDeviceOrTheNoDeviceLine) {
    LinkRig rig;  // its first device is not of the main family
    ScriptedPrompts prompts;
    CHIDProtocol link;
    prompts.QueueButton(IDOK);
    // With no main-family device there is exactly one information box, with no owner, showing the
    // no-device line.
    ShowDeviceIdentification(link);
    ASSERT_EQ(prompts.Shown().size(), 1u);
    EXPECT_EQ(prompts.Shown()[0].text, "No device is connected");
    EXPECT_EQ(prompts.Shown()[0].title, "OrvanelSDK");
    EXPECT_EQ(prompts.Shown()[0].style, MB_ICONINFORMATION);
    EXPECT_EQ(prompts.Shown()[0].owner, nullptr);

    // After a product-24 unit is added, the box's text must equal the link's own report word for
    // word.
    rig.AddDevice(24);
    prompts.ClearShown();
    prompts.QueueButton(IDOK);
    ShowDeviceIdentification(link);
    ASSERT_EQ(prompts.Shown().size(), 1u);
    EXPECT_EQ(prompts.Shown()[0].title, "Device Identification");
    EXPECT_EQ(prompts.Shown()[0].style, MB_ICONINFORMATION);
    EXPECT_EQ(prompts.Shown()[0].owner, nullptr);
    EXPECT_EQ(prompts.Shown()[0].text, link.GetDeviceInfoText());
    EXPECT_NE(prompts.Shown()[0].text.find("KV210"), std::string::npos) << prompts.Shown()[0].text;
}

// The report of a unit, shown as the tool shows it: the box is as wide as the longest line
// (the algorithm's name or the firmware file's) and the title need, on every program.
TEST(DeviceIdentification, TheBoxShowsEveryLineOfTheReportWhole) {
    kv::testing::DialogDriver driver;
    ui::QtPromptService real;
    PromptService* previous = &Prompts();
    // The real prompt service is put in so that the box is laid out and measured; the previous
    // service is put back after the loop.
    SetPromptService(&real);
    for (std::uint16_t algorithm : {515, 531, 540}) {
        SCOPED_TRACE(algorithm);
        FirmwareProfile profile = SimulatedSetupDevice::DefaultProfile();
        profile.algorithmId = algorithm;
        SetupDeviceRig rig(profile);
        const std::string picture = "/box-device-identification-" + std::to_string(algorithm) + ".png";
        // The box for each algorithm is answered with OK and saved as its own picture.
        driver.AnswerNextRealBox(IDOK, std::string(KV_SCREENSHOT_DIR) + picture);
        ShowDeviceIdentification(TheProgramLink());
        ASSERT_FALSE(driver.RealPromptsSeen().empty());
        const auto& seen = driver.RealPromptsSeen().back();
        EXPECT_NE(seen.text.find("Hex File"), std::string::npos) << seen.text;
        // The needs must fit within the widths, so no line of the report and no part of the title
        // is cut off.
        EXPECT_LE(seen.textNeed, seen.textWidth);
        EXPECT_LE(seen.titleNeed, seen.width);
    }
    SetPromptService(previous);
}

}  // namespace
}  // namespace kv::test
