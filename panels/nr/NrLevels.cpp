/*
 * Turns a channel box's check into the level it sends, keeping the record's level.
 */
#include "panels/nr/NrLevels.h"

namespace kv::nr {

// Checked, the level sent is the record's own level. Unchecked, kLevelOff is sent and recordLevel
// is untouched. Example: a record holding 32767, checked, becomes 6553 and sends 6553.
std::uint16_t ChannelBoxValue(bool checked, std::uint16_t& recordLevel) {
    if (!checked) return kLevelOff;
    if (recordLevel == kLevelOff) recordLevel = kLevelOn;
    return recordLevel;
}

}  // namespace kv::nr
