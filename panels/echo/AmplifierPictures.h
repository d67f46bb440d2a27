#pragma once
// The amplifier pictures: triangles pointing the signal's way, green while "Channel 1" is shown,
// orange while "Channel 2" is. The one table of which picture is which; panels load their
// pictures in its order.

#include <array>
#include <cstddef>

namespace kv {

struct AmplifierPicture {
    bool pointsLeft;
    int channel;
    unsigned picture;
};

inline constexpr std::array<AmplifierPicture, 4> kAmplifierPictures{{
    {false, 1, 136},
    {false, 2, 147},
    {true, 1, 139},
    {true, 2, 148},
}};

// Where a direction and channel stand in the table (channels other than 2 count as 1).
constexpr std::size_t AmplifierPictureIndex(bool pointsLeft, int channel) {
    return (pointsLeft ? 2u : 0u) + (channel == 2 ? 1u : 0u);
}

}  // namespace kv
