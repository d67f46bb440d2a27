#pragma once
// A volume row as the diagram's handlers see it: a slider with its mute icon, the device
// channels it drives in each channel selection, and what it does to the PC's mixer lines of the
// device's USB audio. Vertical sliders (0 at the top) stand for 24 − position, horizontal ones
// (0 at the left) for the position itself. Where the setup record keeps the row is the frame's
// RecordRow.

#include <cstdint>
#include <span>
#include <vector>

namespace kv {

// The channels one row drives: one, or two written in this order.
struct ChannelPair {
    int first = -1;
    int second = -1;

    int Count() const { return first < 0 ? 0 : (second < 0 ? 1 : 2); }
    bool Has(int channel) const { return channel >= 0 && (first == channel || second == channel); }
    bool operator==(const ChannelPair&) const = default;
};

enum class PcLine { None, Playback, Record };

// How a row's channels are chosen: by the selected channel, or with a unit that has one channel.
struct ChannelChoice {
    int selectedChannel = 1;  // 1 or 2
    int numChannels = 2;      // the setup record's channel count
};

struct ChannelRow {
    int slider = 0;
    int muteIcon = 0;
    ChannelPair channel1;    // "Channel 1" selected
    ChannelPair channel2;    // "Channel 2" selected
    ChannelPair oneChannel;  // a unit with one channel (the channel combo hidden)
    PcLine pcLine = PcLine::None;
    bool pcVolume = false;  // moving the slider sets the PC line's volume
    bool pcMute = false;    // the mute icon mutes and unmutes the PC line
    bool horizontal = false;

    ChannelPair Channels(ChannelChoice choice) const;
    // The level the slider's position stands for.
    int Level(int position) const;
};

// A row with the same channels whatever channel is selected (a panel without a selection).
constexpr ChannelRow FixedRow(int slider, int muteIcon, ChannelPair channels, PcLine pcLine = PcLine::None,
                              bool pcVolume = false, bool pcMute = false) {
    return {slider, muteIcon, channels, channels, channels, pcLine, pcVolume, pcMute, false};
}

// The same for a horizontal slider (a strip of the noise-reduction or sound-card panel).
constexpr ChannelRow HorizontalRow(int slider, int muteIcon, ChannelPair channels) {
    ChannelRow row = FixedRow(slider, muteIcon, channels);
    row.horizontal = true;
    return row;
}

// The row of a table with that slider, or that mute icon; nullptr when none has it.
const ChannelRow* RowWithSlider(std::span<const ChannelRow> rows, int sliderId);
const ChannelRow* RowWithMuteIcon(std::span<const ChannelRow> rows, int muteIconId);

// The words a row sends for a slider position and mute state, in the order of its channels.
std::vector<std::uint16_t> RowVolumeWords(const ChannelRow& row, ChannelChoice choice, int position, bool muted);

}  // namespace kv
