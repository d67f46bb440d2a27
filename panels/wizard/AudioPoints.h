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

// Point numbers by name: places in a panel's table, which every rule indexes by. They are no
// control ids; the icons and scopes the table holds for them are (ControlIds.h).
struct AecPoint {
    static constexpr int AudioIn = 0, Speaker = 1, Microphone = 2, AudioOut = 3;
};
struct MixerPoint {
    // The four microphone inputs are FirstMicrophone to LastMicrophone.
    static constexpr int AudioIn = 0, Speaker = 1, FirstMicrophone = 2, LastMicrophone = 5, AudioOut = 6;
};
struct StereoPoint {
    // The left microphone is the car variant's (531) second one.
    static constexpr int AudioInLeft = 0, AudioInRight = 1, Microphone = 2, LeftSpeaker = 3, RightSpeaker = 4,
                         AudioOut = 5, LeftMicrophone = 6;
};
struct NrPoint {
    static constexpr int Inputs = 4;  // points 0 to 3 are the inputs, point i + 4 the output of input i
};

}  // namespace kv
