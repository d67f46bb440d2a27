#pragma once
// The audio points of the four routing panels: the places on each signal-flow diagram where the
// wizard records, monitors or plays. A point is an icon on the diagram standing for one of the
// unit's test points; which test point depends on the channel the echo-canceller panel shows and
// on the stereo algorithm. Points are numbered in table order, the order every rule walks them in.

#include <array>
#include <cstdint>

namespace kv {

enum class PanelKind { EchoCanceller, Mixer, NoiseReduction, StereoEchoCanceller };

// What decides a panel's points besides its kind.
struct PanelVariant {
    PanelKind kind = PanelKind::EchoCanceller;
    int channel = 1;      // echo canceller: the channel shown ("Channel 1" while the combo is hidden)
    int algorithm = 517;  // stereo echo canceller: 517 or 531
    int channels = 4;     // noise reduction: the channels the program has, 2 or 4
};

// The looks of a point icon.
constexpr int kIconRecordSelected = 143;
constexpr int kIconPlaySelected = 144;
constexpr int kIconRecord = 145;
constexpr int kIconPlay = 146;

// The unit's USB channels as test points.
constexpr std::uint8_t kUsbPlayLeft = 1;
constexpr std::uint8_t kUsbPlayRight = 2;
constexpr std::uint8_t kUsbRecordLeft = 9;
constexpr std::uint8_t kUsbRecordRight = 10;

enum class PointSide { Input, Output };

struct AudioPoint {
    int icon = 0;                 // the point's icon control
    PointSide side = PointSide::Input;
    std::uint8_t testPoint = 0;
    std::uint8_t secondTestPoint = 0;  // the mixer's speaker feeds two test points; 0 elsewhere
    int scope = 0;                // the scope over the point (the mixer: its group's scope;
                                  // noise reduction: the scope of its side)
    int levelBar = 0;             // noise reduction only
};

constexpr int kMaxAudioPoints = 8;

struct AudioPointTable {
    std::array<AudioPoint, kMaxAudioPoints> points{};
    int count = 0;

    bool Has(int point) const { return point >= 0 && point < count; }
    const AudioPoint& operator[](int point) const { return points[static_cast<std::size_t>(point)]; }
};

AudioPointTable AudioPointsOf(const PanelVariant& variant);

// Echo canceller and mixer point numbers, by name.
namespace aec {
constexpr int kAudioIn = 0, kSpeaker = 1, kMicrophone = 2, kAudioOut = 3;
}
namespace mixer {
constexpr int kAudioIn = 0, kSpeaker = 1, kFirstMicrophone = 2, kMicrophones = 4, kAudioOut = 6;
}
namespace nr {
constexpr int kInputs = 4;  // points 0 to 3 are the inputs, point i + 4 the output of input i
}

}  // namespace kv
