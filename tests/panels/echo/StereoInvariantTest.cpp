// One invariant over long runs of user actions on the stereo echo-canceller panel, for 517 and
// the car variant 531: every row shown holds exactly the unit's byte of each channel it drives,
// and the record the panel stores holds the unit's bytes of every channel.
#include <gtest/gtest.h>

#include "panels/echo/StereoControls.h"
#include "panels/echo/StereoRows.h"
#include "tests/panels/RowInvariant.h"
#include "tests/panels/echo/StereoPanelRig.h"

namespace kv::test {
namespace {

using namespace stereo;

class StereoInvariantTest : public StereoPanelTest {
protected:
    RowInvariant Invariant() {
        return RowInvariant{driver, *rig, kChannelRows, {kUseUsbAudio, kThroughUnit, kDirectlyToFarEnd}};
    }
};

TEST_F(StereoInvariantTest, Stereo) {
    PlugStereo(517, {0x80 | 3, 0x11, 0x80 | 12, 0x10, 0x02, 0x80 | 20, 0x07, 0x10});
    Run([&](CStereoAECDlg& panel, CDialog& d) { Invariant().Wander(panel, d, 517, 300); });
}

TEST_F(StereoInvariantTest, Car) {
    PlugStereo(531, {0x05, 0x80 | 6, 0x11, 0x80 | 2, 0x13, 0x09, 0x00, 0x80 | 2});
    Run([&](CStereoAECDlg& panel, CDialog& d) { Invariant().Wander(panel, d, 531, 300); });
}

}  // namespace
}  // namespace kv::test
