/*
 * Builds each routing panel's point table: per point its icon, side, unit test point, the mixer
 * speaker's second test point, scope and noise-reduction level bar. AudioPointsOf picks the
 * builder by the variant's kind; the echo canceller's table depends on the channel shown and the
 * stereo one on the algorithm, while the mixer and noise-reduction tables are fixed. Entries sit
 * at the slot numbers named in AudioPoints.h, and count says how many of the eight slots are in
 * use, so rules walking 0 to count-1 see just these points.
 */
#include "panels/wizard/AudioPoints.h"

#include "panels/diagram/ControlIds.h"

namespace kv {

namespace {

using S = PointSide;

AudioPointTable EchoCancellerPoints(int channel) {
    // Only channel 2 takes the second set of test points (5, 13, 6, 14); any other channel value
    // gets 3, 11, 4, 12.
    const bool second = channel == 2;
    AudioPointTable t;
    t.count = 4;
    t.points[AecPoint::AudioIn] = {aec::kAudioInPoint, S::Input, std::uint8_t(second ? 5 : 3), 0,
                                   aec::kAudioInScope, 0};
    t.points[AecPoint::Speaker] = {aec::kSpeakerPoint, S::Output, std::uint8_t(second ? 13 : 11), 0,
                                   aec::kSpeakerScope, 0};
    t.points[AecPoint::Microphone] = {aec::kMicrophonePoint, S::Input, std::uint8_t(second ? 6 : 4), 0,
                                      aec::kMicrophoneScope, 0};
    t.points[AecPoint::AudioOut] = {aec::kAudioOutPoint, S::Output, std::uint8_t(second ? 14 : 12), 0,
                                    aec::kAudioOutScope, 0};
    return t;
}

AudioPointTable MixerPoints() {
    AudioPointTable t;
    t.count = 7;
    t.points[MixerPoint::AudioIn] = {mixer::kAudioInPoint, S::Input, 7, 0, mixer::kAudioInScope, 0};
    t.points[MixerPoint::Speaker] = {mixer::kSpeakerPoint, S::Output, 11, 13, mixer::kSpeakerScope, 0};
    // Microphone k (0-based) takes slot FirstMicrophone + k and test point 3 + k, and all
    // microphones share one scope.
    for (int k = 0; k < mixer::kInputs; ++k) {
        t.points[static_cast<std::size_t>(MixerPoint::FirstMicrophone + k)] = {
            mixer::kMicrophonePoint[static_cast<std::size_t>(k)], S::Input, std::uint8_t(3 + k), 0,
            mixer::kMicrophoneScope, 0};
    }
    t.points[MixerPoint::AudioOut] = {mixer::kAudioOutPoint, S::Output, 14, 0, mixer::kAudioOutScope, 0};
    return t;
}

AudioPointTable NoiseReductionPoints() {
    // Slots 0 to 3 are inputs on test points 3 to 6 and slots 4 to 7 outputs on 11 to 14; each
    // takes its side's scope and its own level bar.
    const std::uint8_t tps[8] = {3, 4, 5, 6, 11, 12, 13, 14};
    AudioPointTable t;
    t.count = 8;
    for (int i = 0; i < 8; ++i) {
        const bool input = i < NrPoint::Inputs;
        t.points[static_cast<std::size_t>(i)] = {nr::kPoints[i], input ? S::Input : S::Output, tps[i], 0,
                                                 input ? nr::kInputScope : nr::kOutputScope, nr::kLevelBars[i]};
    }
    return t;
}

AudioPointTable StereoPoints(int algorithm) {
    // Only algorithm 531 adds the seventh point and shifts the test points; for example Audio In
    // Left is test point 5 with 531 and 3 otherwise.
    const bool car = algorithm == 531;
    AudioPointTable t;
    t.count = car ? 7 : 6;
    t.points[StereoPoint::AudioInLeft] = {stereo::kAudioInLeftPoint, S::Input, std::uint8_t(car ? 5 : 3), 0,
                                          stereo::kAudioInLeftScope, 0};
    t.points[StereoPoint::AudioInRight] = {stereo::kAudioInRightPoint, S::Input, std::uint8_t(car ? 6 : 5), 0,
                                           stereo::kAudioInRightScope, 0};
    t.points[StereoPoint::Microphone] = {stereo::kMicrophonePoint, S::Input, 4, 0, stereo::kMicrophoneScope, 0};
    t.points[StereoPoint::LeftSpeaker] = {stereo::kSpeaker1Point, S::Output, std::uint8_t(car ? 13 : 11), 0,
                                          stereo::kSpeaker1Scope, 0};
    t.points[StereoPoint::RightSpeaker] = {stereo::kSpeaker2Point, S::Output, std::uint8_t(car ? 14 : 13), 0,
                                           stereo::kSpeaker2Scope, 0};
    t.points[StereoPoint::AudioOut] = {stereo::kAudioOutPoint, S::Output, std::uint8_t(car ? 11 : 12), 0,
                                       stereo::kAudioOutScope, 0};
    if (car) {
        t.points[StereoPoint::LeftMicrophone] = {stereo::kSecondMicrophonePoint, S::Input, 3, 0,
                                                 stereo::kSecondMicrophoneScope, 0};
    }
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
    // Reached only for a kind outside the four cases; the empty table has count 0, so Has turns
    // down every point.
    return {};
}

}  // namespace kv
