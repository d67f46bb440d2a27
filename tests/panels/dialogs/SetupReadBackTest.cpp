// What the block dialogs leave in the unit is what reading the setup from the unit finds: colour
// filters, amplifier bits, noise-reduction levels and the echo canceller's split.
#include <gtest/gtest.h>

#include "app/CDeviceSetup.h"
#include "app/SetupRecord.h"
#include "panels/dialogs/CAEC_Prop.h"
#include "panels/dialogs/CColorFiltersDlg.h"
#include "panels/dialogs/CMicAmp.h"
#include "panels/dialogs/CNRProp.h"
#include "tests/panels/dialogs/BlockDialogTest.h"

namespace kv::test {
namespace {

class SetupReadBackTest : public BlockDialogTest {};

// Five dialogs write to one unit. The record is then cleared and read back from the unit, so every
// value checked below must come from the device.
TEST_F(SetupReadBackTest, ReadingTheSetupFindsWhatTheDialogsSent) {
    Plug(514);
    TheSetup().Bandwidth = 1;
    // Starting at 60, AECW1[0] can only reach 120 through the slider drag further down.
    TheSetup().AECW1.fill(60);

    CColorFiltersDlg filter;
    filter.m_bMicrophone = true;
    filter.m_pCoefficients = TheSetup().MicColorFilter.data();
    filter.m_pLink = &link;
    driver.OnNextModal([&](CDialog& d) {
        driver.Click(d, CColorFiltersDlg::kPresetIds[7]);
        driver.Click(d, 2);  // cancelled: the device has the empty filter again
    });
    filter.DoModal();
    CColorFiltersDlg speaker;
    speaker.m_pCoefficients = TheSetup().SpkColorFilter.data();
    speaker.m_pLink = &link;
    driver.OnNextModal([&](CDialog& d) {
        driver.Click(d, CColorFiltersDlg::kPresetIds[4]);
        driver.Click(d, 1);
    });
    speaker.DoModal();

    CMicAmp amp;
    amp.m_nIndex = 3;
    amp.m_pLink = &link;
    driver.OnNextModal([&](CDialog& d) {
        driver.Click(d, 1082);
        driver.Click(d, 1038);
        driver.Click(d, 1);
    });
    amp.DoModal();

    CNRProp nr;
    nr.m_bDeReverberationAvailable = false;
    nr.m_pLink = &link;
    driver.OnNextModal([&](CDialog& d) {
        driver.Click(d, 1125);
        driver.Click(d, 1);
    });
    nr.DoModal();

    CAEC_Prop aec;
    aec.m_pLink = &link;
    prompts_.QueueButton(IDOK);
    driver.OnNextModal([&](CDialog& d) {
        driver.DragSlider(d, 1055, 120);
        driver.Click(d, 2);
        driver.Click(d, 1);
    });
    aec.DoModal();

    // The copy keeps what was written, so AECW2 and AECW3 can still be compared after the clear.
    SetupRecord written = TheSetup();
    TheSetup() = SetupRecord{};
    CDeviceSetup setup;
    ASSERT_TRUE(setup.LoadSetupFromDevice());
    const SetupRecord& r = TheSetup();
    // The cancelled microphone filter comes back empty, with a length of 0.
    EXPECT_EQ(r.MicColorFilterLen, 0);
    // The speaker's OK keeps preset 4 with all 65 taps.
    EXPECT_EQ(r.SpkColorFilterLen, 65);
    EXPECT_EQ(r.SpkColorFilter, ColorFilterSet(1)[4]);
    EXPECT_EQ(r.MicAmpBits, 0x60);  // phantom supply of the second pair switched off
    EXPECT_EQ(r.MicNRLevel, 3276);
    // Algorithm 514 also stores the microphone level at page 3, parameter 17.
    EXPECT_EQ(Device().ParameterValues(3, 17), std::vector<std::uint16_t>{3276});
    EXPECT_EQ(r.AECW1[0], 120);
    EXPECT_EQ(r.AECW2[0], written.AECW2[0]);
    EXPECT_EQ(r.AECW3[31], written.AECW3[31]);
}

}  // namespace
}  // namespace kv::test
