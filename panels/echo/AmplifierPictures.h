#pragma once
// The amplifier pictures: triangles pointing the signal's way, green while "Channel 1" is shown,
// orange while "Channel 2" is. Which picture is which direction and channel: the echo-canceller
// panel loads the four in this order and swaps its amplifiers' pictures when the channel shown
// changes. The other panels' templates name their amplifier pictures themselves.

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
