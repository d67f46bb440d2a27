/*
 * Gathers every control a panel uses, with its kind, so the panel's dialog can be checked or built
 * from one list. The list starts with the frame controls every panel has, then adds whatever the
 * profile names, and ends with the panel's own list.
 */
#include "panels/frame/PanelProfile.h"

#include "panels/diagram/ControlIds.h"

namespace kv {

using K = res::ControlKind;

std::vector<ControlUse> PanelProfile::ControlsUsed() const {
    // These seven frame controls are listed for every panel, whatever its profile holds.
    std::vector<ControlUse> used{{kBackButton, K::PushButton},         {kRunButton, K::PushButton},
                                 {kStatusLine, K::Text},               {kRunProgress, K::ProgressHorizontal},
                                 {kOnLinePicture, K::Bitmap},          {kAnalogPinList, K::ListBox},
                                 {kDigitalPinList, K::ListBox}};
    // An id of 0 means the panel has no such control, so it is skipped; a row without a mute icon
    // adds only its slider.
    auto add = [&used](int id, K kind) {
        if (id != 0) used.push_back({id, kind});
    };
    add(saveButton, K::PushButton);
    add(cancelRunButton, K::PushButton);
    add(defaultButton, K::DefPushButton);
    add(dspLoadLabel, K::Text);
    add(dspLoadBar, K::ProgressHorizontal);
    // The two speaker-connection radios are listed together, and only when the profile asks for
    // them.
    if (throughRadio) {
        add(aec::kThroughUnit, K::RadioButton);
        add(aec::kDirectlyToFarEnd, K::RadioButton);
    }
    for (const RecordRow& row : recordRows) {
        // A vertical row gives a vertical slider and a horizontal row a horizontal one.
        add(row.slider, row.vertical ? K::SliderVertical : K::SliderHorizontal);
        add(row.muteIcon, K::Icon);
    }
    for (int box : checkBoxesOnTop) add(box, K::CheckBox);
    for (const SwitchBox& box : switchBoxes) add(box.box, K::CheckBox);
    for (int box : nrLevelBoxes) add(box, K::CheckBox);
    add(agcStageBox, K::CheckBox);
    add(agcLabel, blockLabelKind);
    add(nrLabel, blockLabelKind);
    add(aecLabel, blockLabelKind);
    add(useUsbAudioBox, K::CheckBox);
    add(threeWayBox, K::CheckBox);
    for (int id : scopes) add(id, K::OwnerDrawn);
    for (int id : pointIcons) add(id, K::Icon);
    // The panel's own controls are appended as given, with no skipping of zero ids.
    used.insert(used.end(), ownControls.begin(), ownControls.end());
    return used;
}

}  // namespace kv
