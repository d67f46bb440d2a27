#include "panels/wizard/AudioPoints.h"

namespace kv {

namespace {

using S = PointSide;

AudioPointTable EchoCancellerPoints(int channel) {
    const bool second = channel == 2;
    AudioPointTable t;
    t.count = 4;
    t.points[0] = {1069, S::Input, std::uint8_t(second ? 5 : 3), 0, 1142, 0};   // Audio In
    t.points[1] = {1070, S::Output, std::uint8_t(second ? 13 : 11), 0, 1144, 0};  // speaker
    t.points[2] = {1073, S::Input, std::uint8_t(second ? 6 : 4), 0, 1145, 0};   // microphone
    t.points[3] = {1072, S::Output, std::uint8_t(second ? 14 : 12), 0, 1143, 0};  // Audio Out
    return t;
}

AudioPointTable MixerPoints() {
    AudioPointTable t;
    t.count = 7;
    t.points[0] = {1069, S::Input, 7, 0, mixer::kAudioInScope, 0};
    t.points[1] = {1070, S::Output, 11, 13, mixer::kSpeakerScope, 0};
    const int micIcons[mixer::kMicrophones] = {1164, 1165, 1166, 1086};
    for (int k = 0; k < mixer::kMicrophones; ++k) {
        t.points[static_cast<std::size_t>(mixer::kFirstMicrophone + k)] = {
            micIcons[k], S::Input, std::uint8_t(3 + k), 0, mixer::kMicrophoneScope, 0};
    }
    t.points[6] = {1072, S::Output, 14, 0, mixer::kAudioOutScope, 0};
    return t;
}

AudioPointTable NoiseReductionPoints() {
    const int icons[8] = {1069, 1070, 1073, 1072, 1075, 1076, 1116, 1117};
    const int bars[8] = {1137, 1139, 1138, 1140, 1141, 1145, 1143, 1146};
    const std::uint8_t tps[8] = {3, 4, 5, 6, 11, 12, 13, 14};
    AudioPointTable t;
    t.count = 8;
    for (int i = 0; i < 8; ++i) {
        const bool input = i < nr::kInputs;
        t.points[static_cast<std::size_t>(i)] = {icons[i], input ? S::Input : S::Output, tps[i], 0,
                                                 input ? nr::kInputScope : nr::kOutputScope, bars[i]};
    }
    return t;
}

AudioPointTable StereoPoints(int algorithm) {
    const bool car = algorithm == 531;
    AudioPointTable t;
    t.count = car ? 7 : 6;
    t.points[0] = {1069, S::Input, std::uint8_t(car ? 5 : 3), 0, 1142, 0};    // Audio In - Left
    t.points[1] = {1070, S::Input, std::uint8_t(car ? 6 : 5), 0, 1144, 0};    // Audio In - Right
    t.points[2] = {1073, S::Input, 4, 0, 1145, 0};                            // microphone
    t.points[3] = {1072, S::Output, std::uint8_t(car ? 13 : 11), 0, 1143, 0};  // speaker 1 (left)
    t.points[4] = {1075, S::Output, std::uint8_t(car ? 14 : 13), 0, 1146, 0};  // speaker 2 (right)
    t.points[5] = {1076, S::Output, std::uint8_t(car ? 11 : 12), 0, 1147, 0};  // Audio Out
    if (car) t.points[6] = {1077, S::Input, 3, 0, 1149, 0};                   // left microphone
    return t;
}

}  // namespace

AudioPointTable AudioPointsOf(const PanelVariant& variant) {
    switch (variant.kind) {
    case PanelKind::EchoCanceller: return EchoCancellerPoints(variant.channel);
    case PanelKind::Mixer: return MixerPoints();
    case PanelKind::NoiseReduction: return NoiseReductionPoints();
    case PanelKind::StereoEchoCanceller: return StereoPoints(variant.algorithm);
    }
    return {};
}

}  // namespace kv
