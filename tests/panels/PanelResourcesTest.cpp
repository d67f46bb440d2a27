// What the panels load must be there: every control their code finds by id, of the kind it
// expects, in their templates; their menus; and every picture, as icon or as bitmap.
#include <gtest/gtest.h>

#include "panels/echo/CAECDlg.h"
#include "panels/mixer/CMixerDlg.h"
#include "panels/nr/CNRDlg.h"
#include "panels/frame/CPlaybackDevice.h"
#include "panels/soundcard/CSoundCardDlg.h"
#include "panels/echo/CStereoAECDlg.h"
#include "res/ResourceStore.h"

namespace kv {
namespace {

using res::ControlKind;
using res::PictureType;
using res::ResourceStore;

const PanelProfile* const kProfiles[] = {&CAECDlg::TheProfile(), &CMixerDlg::TheProfile(), &CNRDlg::TheProfile(),
                                         &CSoundCardDlg::TheProfile(), &CStereoAECDlg::TheProfile()};

TEST(PanelResources, EveryControlThePanelsUseIsInTheirTemplateWithItsKind) {
    for (const PanelProfile* profile : kProfiles) {
        const res::DialogTemplate* t = ResourceStore::Instance().Dialog(static_cast<int>(profile->templateId));
        ASSERT_NE(t, nullptr) << profile->className;
        EXPECT_NE(ResourceStore::Instance().Menu(static_cast<int>(profile->menuId)), nullptr) << profile->className;
        for (const ControlUse& use : profile->ControlsUsed()) {
            const res::ControlTemplate* c = t->Find(use.id);
            ASSERT_NE(c, nullptr) << profile->className << " has no control " << use.id;
            EXPECT_EQ(c->kind, use.kind) << profile->className << " control " << use.id << " is a "
                                         << res::ControlKindName(c->kind);
        }
    }
    const res::DialogTemplate* playback = ResourceStore::Instance().Dialog(CPlaybackDevice::IDD);
    ASSERT_NE(playback, nullptr);
    ASSERT_NE(playback->Find(1084), nullptr);
    EXPECT_EQ(playback->Find(1084)->kind, ControlKind::ComboBox);
}

TEST(PanelResources, EveryPictureThePanelsLoadIsThereForItsUse) {
    struct Picture {
        PictureType type;
        int id;
    };
    std::vector<Picture> pictures;
    // Point, mute and amplifier icons; the file buttons' icon; jacks.
    for (int id : {145, 146, 143, 144, 184, 185, 136, 147, 139, 148, 171, 140, 141}) pictures.push_back({PictureType::Icon, id});
    // The on-line pictures, the loop button's two looks and the transport buttons.
    for (int id : {156, 158, 171, 174, 162, 163, 164, 165, 166, 167, 168, 169, 170, 172, 173}) {
        pictures.push_back({PictureType::Bitmap, id});
    }
    // What the templates show from the start.
    for (const PanelProfile* profile : kProfiles) {
        for (const res::ControlTemplate& c : ResourceStore::Instance().Dialog(static_cast<int>(profile->templateId))->controls) {
            if (c.imageId == 0) continue;
            pictures.push_back({c.kind == ControlKind::Bitmap ? PictureType::Bitmap : PictureType::Icon, c.imageId});
        }
    }
    for (const Picture& p : pictures) {
        EXPECT_NE(ResourceStore::Instance().Picture(p.id, p.type), nullptr)
            << (p.type == PictureType::Icon ? "icon " : "bitmap ") << p.id;
    }
}

}  // namespace
}  // namespace kv
