/*
 * Resolves which device channels a volume row drives for the current selection, finds a row by its
 * slider or mute icon id, and turns a row's slider and mute state into one volume word per driven
 * channel.
 */
#include "panels/diagram/ChannelRow.h"

#include "panels/diagram/VolumeWords.h"

namespace kv {

ChannelPair ChannelRow::Channels(ChannelChoice choice) const {
    // A one-channel unit ignores the selected channel; any selection other than 2 falls back to
    // channel 1's pair.
    if (choice.numChannels == 1) return oneChannel;
    return choice.selectedChannel == 2 ? channel2 : channel1;
}

int ChannelRow::Level(int position) const { return horizontal ? position : LevelOfPosition(position); }

const ChannelRow* RowWithSlider(std::span<const ChannelRow> rows, int sliderId) {
    for (const ChannelRow& row : rows) {
        if (row.slider == sliderId) return &row;
    }
    return nullptr;
}

const ChannelRow* RowWithMuteIcon(std::span<const ChannelRow> rows, int muteIconId) {
    for (const ChannelRow& row : rows) {
        if (row.muteIcon == muteIconId) return &row;
    }
    return nullptr;
}

std::vector<std::uint16_t> RowVolumeWords(const ChannelRow& row, ChannelChoice choice, int position, bool muted) {
    const ChannelPair channels = row.Channels(choice);
    const int level = row.Level(position);
    std::vector<std::uint16_t> words;
    // Channels left at -1 send nothing, so a one-channel pair yields a single word.
    for (int channel : {channels.first, channels.second}) {
        if (channel >= 0) words.push_back(VolumeWord(channel, muted, level));
    }
    return words;
}

}  // namespace kv
