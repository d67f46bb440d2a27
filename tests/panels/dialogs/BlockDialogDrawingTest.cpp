// The block dialogs with every title and caption they can get: each dialog is as wide as its
// title needs, every caption shows whole in its control, and the keyboard focus shows.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/SetupRecord.h"
#include "panels/dialogs/AmplifierTable.h"
#include "panels/dialogs/CAEC_Prop.h"
#include "panels/dialogs/CAGCType.h"
#include "panels/dialogs/CColorFiltersDlg.h"
#include "panels/dialogs/CLECProp.h"
#include "panels/dialogs/CMicAmp.h"
#include "panels/dialogs/CNRProp.h"
#include "tests/panels/dialogs/BlockDialogTest.h"
#include "tests/panels/DiagramChecks.h"

namespace kv::test {
namespace {

// One way to open a dialog: a label for SCOPED_TRACE, the template resource id that DiagramChecks
// measures against, and a factory that builds a fresh, configured dialog each time it is called.
struct Opening {
    std::string name;
    int templateId;
    std::function<std::unique_ptr<CDialog>()> make;
};

// Lists one opening per variant whose title or captions can differ: one per amplifier index below
// kAmplifierCount, three far-end/channel pairs of the noise reducer, the microphone and speaker
// colour filters, and one plain opening each for the gain control type, line echo and echo
// canceller dialogs.
std::vector<Opening> EveryOpening() {
    std::vector<Opening> openings;
    for (int index = 0; index < kAmplifierCount; ++index) {
        // The index is captured by value, so each factory keeps its own index after the loop has
        // moved on.
        openings.push_back({"amplifier " + std::to_string(index), CMicAmp::IDD, [index] {
                                auto dlg = std::make_unique<CMicAmp>();
                                dlg->m_nIndex = index;
                                return dlg;
                            }});
    }
    struct Reducer {
        bool farEnd;
        int channel;
    };
    for (const Reducer r : {Reducer{true, 0}, Reducer{false, 0}, Reducer{false, 4}}) {
        openings.push_back({"noise reducer, far end " + std::to_string(r.farEnd) + ", channel " + std::to_string(r.channel),
                            CNRProp::IDD, [r] {
                                auto dlg = std::make_unique<CNRProp>();
                                dlg->m_bFarEnd = r.farEnd;
                                dlg->m_nChannel = r.channel;
                                // Every reducer opening gets the same level, so only the far end
                                // and the channel differ between the three.
                                dlg->m_nLevel = 6553;
                                return dlg;
                            }});
    }
    for (bool microphone : {true, false}) {
        openings.push_back({"colour filter, microphone " + std::to_string(microphone), CColorFiltersDlg::IDD, [microphone] {
                                auto dlg = std::make_unique<CColorFiltersDlg>();
                                dlg->m_bMicrophone = microphone;
                                // The dialog is handed pointers into the shared setup record, so
                                // it shows whatever taps and length the setup holds when the
                                // factory runs, not when the list was built.
                                dlg->m_pCoefficients =
                                    microphone ? TheSetup().MicColorFilter.data() : TheSetup().SpkColorFilter.data();
                                dlg->m_nLength = microphone ? TheSetup().MicColorFilterLen : TheSetup().SpkColorFilterLen;
                                return dlg;
                            }});
    }
    openings.push_back({"gain control type", CAGCType::IDD, [] { return std::make_unique<CAGCType>(); }});
    openings.push_back({"line echo canceller", CLECProp::IDD, [] { return std::make_unique<CLECProp>(); }});
    openings.push_back({"echo canceller", CAEC_Prop::IDD, [] { return std::make_unique<CAEC_Prop>(); }});
    return openings;
}

class BlockDialogDrawingTest : public BlockDialogTest {
protected:
    // Opens every dialog with every title and caption it can get and runs `check` in it.
    void InEveryOpening(const std::function<void(const DiagramChecks&)>& check) {
        // The list is rebuilt on each call, and every dialog is made fresh and ended with IDOK
        // from inside the modal hook, so DoModal returns before the next opening is tried.
        for (const Opening& opening : EveryOpening()) {
            SCOPED_TRACE(opening.name);
            std::unique_ptr<CDialog> dlg = opening.make();
            driver.OnNextModal([&](CDialog& d) {
                // The checks see the dialog while it is shown, paired with its template id.
                check(DiagramChecks(driver, d, opening.templateId));
                d.EndDialog(IDOK);
            });
            dlg->DoModal();
        }
    }
};

TEST_F(BlockDialogDrawingTest, EveryTitleAndCaptionShowsWhole) {
    InEveryOpening([](const DiagramChecks& checks) {
        // Each fault becomes its own non-fatal failure, so one run reports every cut title and
        // clipped caption over all openings instead of stopping at the first.
        for (const std::string& fault : checks.CutTitle()) ADD_FAILURE() << fault;
        for (const std::string& fault : checks.ClippedCaptions()) ADD_FAILURE() << fault;
    });
}

// The tail sliders of the two echo cancellers' dialogs and every other Tab stop show when they
// have the keyboard focus.
TEST_F(BlockDialogDrawingTest, EveryTabStopShowsTheKeyboardFocus) {
    // Same pattern: every Tab stop whose focus does not show is reported, under the SCOPED_TRACE
    // name of its opening.
    InEveryOpening([](const DiagramChecks& checks) {
        for (const std::string& fault : checks.UnshownFocus()) ADD_FAILURE() << fault;
    });
}

}  // namespace
}  // namespace kv::test
