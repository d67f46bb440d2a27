/*
 * Named PanelVariant constants that the rule tests share. They are constexpr, so they can sit in
 * compile-time tables. Several share a PanelKind and differ only in their numeric fields.
 */
#pragma once
// The panel variants the wizard's rule tests use.

#include "panels/wizard/AudioPoints.h"

namespace kv::test {

inline constexpr PanelVariant kAec1{PanelKind::EchoCanceller, 1, 515, 1};
inline constexpr PanelVariant kAec2{PanelKind::EchoCanceller, 2, 515, 2};
// Only three values are given here and in the two stereo variants, so the fourth field takes
// PanelVariant's default.
inline constexpr PanelVariant kMixer{PanelKind::Mixer, 1, 518};
inline constexpr PanelVariant kNr4{PanelKind::NoiseReduction, 1, 512, 4};
inline constexpr PanelVariant kNr2{PanelKind::NoiseReduction, 1, 520, 2};
inline constexpr PanelVariant kStereo517{PanelKind::StereoEchoCanceller, 1, 517};
inline constexpr PanelVariant kStereo531{PanelKind::StereoEchoCanceller, 1, 531};

}  // namespace kv::test
