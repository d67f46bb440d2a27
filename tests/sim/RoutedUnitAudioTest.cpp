// What the simulated unit records for the routes it was given: a table of route sets against one
// played block, the acoustic path's delay and gain across blocks, and route changes between
// blocks.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "sim/RoutedUnitAudio.h"

namespace kv {
namespace {

// Maps each of 256 points to the point that feeds it. Each point starts as its own source, which
// the tests treat as unrouted, and Connect(a, b) makes a feed b.
struct RouteTable {
    std::array<int, 256> source{};
    RouteTable() { Reset(); }
    void Reset() {
        for (int p = 0; p < 256; ++p) source[static_cast<std::size_t>(p)] = p;
    }
    void Connect(int a, int b) { source[static_cast<std::size_t>(b)] = a; }
};

// Left channel 1000 + f, right channel −1000 − f: every frame and side different.
std::vector<std::int16_t> Played(std::size_t frames, int start = 0) {
    // Samples are interleaved, two per frame; start continues the sequence across blocks, so the
    // block starting at 30 opens with 1030 and -1030.
    std::vector<std::int16_t> p;
    for (std::size_t f = 0; f < frames; ++f) {
        p.push_back(static_cast<std::int16_t>(1000 + start + int(f)));
        p.push_back(static_cast<std::int16_t>(-1000 - start - int(f)));
    }
    return p;
}

// The expected samples for frame f of a block starting at 0, or for frame t of the stream the
// blocks make together.
std::int16_t Left(std::size_t f) { return static_cast<std::int16_t>(1000 + int(f)); }
std::int16_t Right(std::size_t f) { return static_cast<std::int16_t>(-1000 - int(f)); }

// From these rows, points 1 and 2 carry the played left and right and points 9 and 10 feed the
// record channels. The acoustic delay of 10 ms is 160 frames at 16 kHz, beyond this 64-frame
// block, so no echo appears here. Connecting 11 to itself gives the point back its own signal, and
// the loop row and the out-of-range points 40 and 0 must record silence.
TEST(RoutedUnitAudio, RecordChannelsCarryWhatTheRoutesFeedThem) {
    enum Expect { Silence, UsbLeft, UsbRight };
    struct Row {
        const char* name;
        std::vector<std::pair<int, int>> routes;
        Expect left;
        Expect right;
    };
    const Row rows[] = {
        {"nothing routed", {}, Silence, Silence},
        {"playback looped back", {{1, 9}, {2, 10}}, UsbLeft, UsbRight},
        {"Audio In played and recorded", {{1, 3}, {3, 9}}, UsbLeft, Silence},
        {"both record channels on one point", {{2, 5}, {5, 9}, {5, 10}}, UsbRight, UsbRight},
        {"an unplayed input is silent", {{3, 9}, {7, 10}}, Silence, Silence},
        {"an output follows its input", {{1, 3}, {11, 9}, {2, 5}, {13, 10}}, UsbLeft, UsbRight},
        {"a route beats the unit's own path", {{1, 3}, {2, 11}, {11, 9}}, UsbRight, Silence},
        {"a reset gives the point its own signal", {{1, 11}, {11, 11}, {11, 9}}, Silence, Silence},
        {"a loop of routes carries nothing", {{12, 11}, {11, 12}, {11, 9}, {12, 10}}, Silence, Silence},
        {"a point that does not exist", {{40, 9}, {0, 10}}, Silence, Silence},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        RouteTable table;
        for (auto [a, b] : r.routes) table.Connect(a, b);
        RoutedUnitAudio unit([&table](int p) { return table.source[static_cast<std::size_t>(p)]; },
                             UnitSignalPaths::EchoCanceller(10, 0.5));
        const auto played = Played(64);
        // Filled with 77 so a silent channel must be written as 0, not just left untouched.
        std::vector<std::int16_t> recorded(played.size(), 77);
        unit.Process(played.data(), recorded.data(), 64, 16000);
        for (std::size_t f = 0; f < 64; ++f) {
            const auto expect = [f](Expect e) -> std::int16_t {
                return e == UsbLeft ? Left(f) : e == UsbRight ? Right(f) : std::int16_t{0};
            };
            ASSERT_EQ(recorded[2 * f], expect(r.left)) << "frame " << f;
            ASSERT_EQ(recorded[2 * f + 1], expect(r.right)) << "frame " << f;
        }
    }
}

// Point 1 feeds speaker 13, 13 is recorded left and microphone point 6 is recorded right. Five
// blocks of 30 frames give 150 frames; the 80-frame delay crosses block edges, so the unit must
// keep played audio between Process calls.
TEST(RoutedUnitAudio, TheMicrophoneHearsTheSpeakerLateAndSofterAcrossBlocks) {
    // Channel 2 of the echo canceller: playback on its speaker, its microphone recorded.
    RouteTable table;
    table.Connect(1, 13);
    table.Connect(13, 9);
    table.Connect(6, 10);
    const double delayMs = 5;  // 80 frames at 16 kHz
    RoutedUnitAudio unit([&table](int p) { return table.source[static_cast<std::size_t>(p)]; },
                         UnitSignalPaths::EchoCanceller(delayMs, 0.25));
    std::vector<std::int16_t> left, right;
    for (int block = 0; block < 5; ++block) {
        const auto played = Played(30, block * 30);
        std::vector<std::int16_t> recorded(played.size());
        unit.Process(played.data(), recorded.data(), 30, 16000);
        for (std::size_t f = 0; f < 30; ++f) {
            left.push_back(recorded[2 * f]);
            right.push_back(recorded[2 * f + 1]);
        }
    }
    for (std::size_t t = 0; t < left.size(); ++t) {
        ASSERT_EQ(left[t], Left(t));
        // At t = 100 the microphone gives lround(0.25 * Left(20)) = lround(255.0) = 255; before
        // frame 80 it gives silence.
        const std::int16_t heard = t < 80 ? 0 : static_cast<std::int16_t>(std::lround(0.25 * Left(t - 80)));
        ASSERT_EQ(right[t], heard) << "frame " << t;
    }
    // Channel 1's microphone hears nothing of channel 2's speaker.
    table.Connect(4, 10);
    const auto played = Played(10);
    std::vector<std::int16_t> recorded(played.size());
    unit.Process(played.data(), recorded.data(), 10, 16000);
    for (std::size_t f = 0; f < 10; ++f) EXPECT_EQ(recorded[2 * f + 1], 0);
}

TEST(RoutedUnitAudio, RoutesTakeEffectAtTheNextBlockAndPathsCanChange) {
    RouteTable table;
    // Built without paths, yet frame 1 below shows input 3 reaching output 11, until SetPaths({})
    // removes that path.
    RoutedUnitAudio unit([&table](int p) { return table.source[static_cast<std::size_t>(p)]; });
    const auto played = Played(8);
    std::vector<std::int16_t> recorded(played.size());
    unit.Process(played.data(), recorded.data(), 8, 48000);
    EXPECT_EQ(recorded[0], 0);
    // The source function reads the table each block, so a route made between Process calls counts
    // at the next one.
    table.Connect(1, 9);
    unit.Process(played.data(), recorded.data(), 8, 48000);
    EXPECT_EQ(recorded[0], Left(0));
    // Without paths an output no longer follows its input.
    table.Connect(1, 3);
    table.Connect(11, 9);
    unit.Process(played.data(), recorded.data(), 8, 48000);
    EXPECT_EQ(recorded[2], Left(1));
    unit.SetPaths({});
    unit.Process(played.data(), recorded.data(), 8, 48000);
    EXPECT_EQ(recorded[2], 0);
}

TEST(RoutedUnitAudio, LoudSignalsClipInsteadOfWrapping) {
    RouteTable table;
    table.Connect(1, 3);
    table.Connect(1, 4);
    table.Connect(11, 9);  // speaker: Audio In's 30000
    table.Connect(12, 10);
    UnitSignalPaths paths;
    // Both inputs 3 and 4 carry 30000 from point 1, so speaker 11 sums 60000 and clips to 32767;
    // frame 1 sums -60000 to -32768. Point 12 has input 4 alone, giving 30000 and -30000 on the
    // record right channel.
    paths.passThroughs = {{3, 11}, {4, 11}, {4, 12}};  // two inputs summed on the speaker
    RoutedUnitAudio unit([&table](int p) { return table.source[static_cast<std::size_t>(p)]; }, paths);
    const std::vector<std::int16_t> played = {30000, 0, -30000, 0};
    std::vector<std::int16_t> recorded(4);
    unit.Process(played.data(), recorded.data(), 2, 16000);
    EXPECT_EQ(recorded, (std::vector<std::int16_t>{32767, 30000, -32768, -30000}));
}

}  // namespace
}  // namespace kv
