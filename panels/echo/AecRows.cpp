/*
 * Looks up the echo panel's volume rows by slider and tells which rows are 3-way, which only
 * algorithms 514 and 515 have.
 */
#include "panels/echo/AecRows.h"

namespace kv::aec {

const ChannelRow* RowOfSlider(int sliderId) { return RowWithSlider(kChannelRows, sliderId); }

bool IsThreeWayRow(const ChannelRow& row) {
    return row.slider == kUsbToAudioOutVolume || row.slider == kAudioInToUsbVolume;
}

bool HasThreeWay(int algorithmId) { return algorithmId == 514 || algorithmId == 515; }

}  // namespace kv::aec
