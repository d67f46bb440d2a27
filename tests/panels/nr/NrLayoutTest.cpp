// The noise-reduction panel's two- and four-channel layouts: what shows, where the bottom band,
// the colour-filter block and the window end up, computed from template 149's own numbers.
#include <gtest/gtest.h>

#include "app/SetupRecord.h"
#include "panels/nr/NrControls.h"
#include "panels/nr/NrLayout.h"
#include "res/ResourceStore.h"
#include "tests/panels/nr/NrPanelRig.h"

namespace kv::test {
namespace {

// Looks control `id` up in template 149 and gives its rectangle as left, top, right, bottom built
// from the template's x, y, width and height; an id the template lacks gives an empty RECT.
RECT TemplateRect(int id) {
    const res::ControlTemplate* c = res::ResourceStore::Instance().Dialog(CNRDlg::IDD)->Find(id);
    return c == nullptr ? RECT{} : RECT{c->x, c->y, c->x + c->width, c->y + c->height};
}

// Shifts a rectangle up or down by dy and keeps its height: top 200 and bottom 214 with dy -34
// become 166 and 180.
RECT Moved(RECT r, int dy) { return {r.left, r.top + dy, r.right, r.bottom + dy}; }

class NrLayoutTest : public NrPanelTest {
protected:
    // Everything LayoutChannels places, for a layout: the band moved by `dy` from the template,
    // the colour-filter block down to `filterBottom`, channels 3 and 4 shown or not.
    void ExpectLayout(CDialog& d, bool four, int dy, int filterBottom) {
        // The bottom band moves as one block. Each of these controls must sit at its template
        // rectangle shifted by dy, and dy is 0 in the four-channel layout.
        for (int id : {kBackButton, kRunButton, kSaveButton, 1086, kStatusLine, kRunProgress, nr::kUseUsbAudio,
                       kOnLinePicture}) {
            EXPECT_EQ(driver.ControlRect(d, id), Moved(TemplateRect(id), dy)) << "control " << id;
        }
        // Only the filter block's bottom changes. Its left, top and right stay as the template has
        // them.
        RECT filter = TemplateRect(nr::kColorFilterBlock);
        filter.bottom = filterBottom;
        EXPECT_EQ(driver.ControlRect(d, nr::kColorFilterBlock), filter);
        // Channels 3 and 4's own controls, and the drawing followers led by their wires, show
        // exactly when the layout is four-channel.
        for (int id : nr::ChannelThreeAndFourIds()) EXPECT_EQ(driver.Visible(d, id), four) << "control " << id;
        for (const DrawingFollower& f : nr::DrawingFollowers()) {
            if (f.leader == nr::kChannel3Wire || f.leader == nr::kChannel4Wire) {
                EXPECT_EQ(driver.Visible(d, f.id), four) << "control " << f.id;
            }
        }
    }
};

TEST_F(NrLayoutTest, TwoChannelsDropRowsThreeAndFourAndMoveTheBandByFourTenthsOfTheFilterBlock) {
    const RECT back = TemplateRect(kBackButton);
    const RECT filter = TemplateRect(nr::kColorFilterBlock);
    const int filterHeight = filter.bottom - filter.top;
    // The two-channel shift is four tenths of the filter block's height, cut toward zero. A height
    // of 85 gives 34, so the band moves up 34.
    const int shift = static_cast<int>(filterHeight * 0.4);
    // The band's rows sit where the Back button's height puts them.
    const int h = back.bottom - back.top;
    // The template must already stack the band by the Back button's height: the status line is one
    // height above Back, and the USB box and progress bar are two. That is why one dy can move
    // every row.
    EXPECT_EQ(TemplateRect(kStatusLine).top, back.top - h);
    EXPECT_EQ(TemplateRect(nr::kUseUsbAudio).top, back.top - 2 * h);
    EXPECT_EQ(TemplateRect(kRunProgress).top, back.top - 2 * h);

    PlugWith(513);
    Run([&](CNRDlg& panel, CDialog& d) {
        EXPECT_EQ(panel.m_nChannels, 4);
        EXPECT_TRUE(panel.m_bFourChannelLayout);
        EXPECT_EQ(panel.m_nColorFilterHeight, filterHeight);
        // The panel keeps the Back button's size with its corner at zero. m_nDialogHeight is the
        // opened window's height, and the steps scale from it.
        EXPECT_EQ(panel.m_rcBackButton, (RECT{0, 0, back.right - back.left, h}));
        RECT window{};
        panel.GetWindowRect(&window);
        const int height = window.bottom - window.top;
        EXPECT_EQ(panel.m_nDialogHeight, height);
        ExpectLayout(d, true, 0, filter.bottom);

        // Each count appears twice to show that laying out the same count again moves nothing
        // further. The return to four shows the template positions come back. A two-channel window
        // is 0.8 of the opened height, cut toward zero, and its width never changes.
        struct Step {
            int channels;
            int dy;
            int filterBottom;
            int windowHeight;
        } steps[] = {
            {2, -shift, TemplateRect(nr::kChannel2NrBlock).bottom, static_cast<int>(height * 0.8)},
            {2, -shift, TemplateRect(nr::kChannel2NrBlock).bottom, static_cast<int>(height * 0.8)},
            {4, 0, filter.bottom, height},
            {4, 0, filter.bottom, height},
            {2, -shift, TemplateRect(nr::kChannel2NrBlock).bottom, static_cast<int>(height * 0.8)},
        };
        for (const Step& s : steps) {
            SCOPED_TRACE(s.channels);
            TheSetup().NumChannels = static_cast<std::uint8_t>(s.channels);
            panel.LayoutChannels();
            EXPECT_EQ(panel.m_nChannels, s.channels);
            EXPECT_EQ(panel.m_bFourChannelLayout, s.channels == 4);
            ExpectLayout(d, s.channels == 4, s.dy, s.filterBottom);
            panel.GetWindowRect(&window);
            EXPECT_EQ(window.bottom - window.top, s.windowHeight);
            EXPECT_EQ(window.right - window.left, panel.m_nDialogWidth);
            // The band stays inside the window.
            RECT client{};
            // After every relayout, the lowest band controls must still end inside the client
            // area.
            panel.GetClientRect(&client);
            EXPECT_LE(driver.ControlRect(d, kBackButton).bottom, client.bottom);
            EXPECT_LE(driver.ControlRect(d, kOnLinePicture).bottom, client.bottom);
        }
    });
}

TEST_F(NrLayoutTest, AProgramWithTwoChannelsOpensInTheTwoChannelLayout) {
    // Program 520 opens straight into two channels without a four-channel pass first. It must end
    // where switching from four puts everything.
    Unplugged(520);
    Run([&](CNRDlg& panel, CDialog& d) {
        EXPECT_EQ(panel.m_nChannels, 2);
        EXPECT_FALSE(panel.m_bFourChannelLayout);
        const RECT filter = TemplateRect(nr::kColorFilterBlock);
        ExpectLayout(d, false, -static_cast<int>((filter.bottom - filter.top) * 0.4),
                     TemplateRect(nr::kChannel2NrBlock).bottom);
        // Channels 3 and 4 keep their tips, shown again with the rows.
        EXPECT_EQ(panel.m_ToolTip.ToolTipLines(nr::kInput3Volume), std::vector<std::string>{"Input 3 Volume"});
        // The hidden rows keep their tips. The fourth input's amplifier tip has three lines.
        EXPECT_EQ(panel.m_ToolTip.ToolTipLines(nr::kInput4Amplifier)->size(), 3u);
    });
}

}  // namespace
}  // namespace kv::test
