#pragma once
// The points a wizard run records, monitors or plays: one flag per audio point for each role and
// the two counts the rules keep. The counts are set when a choosing state is entered and then
// kept by the click rules; they are not always the number of flags set.

#include <array>

#include "panels/wizard/AudioPoints.h"

namespace kv {

struct WizardSelection {
    std::array<bool, kMaxAudioPoints> m_bRecordPoint{};  // selected for recording or monitoring
    std::array<bool, kMaxAudioPoints> m_bPlayPoint{};    // selected for playback
    int m_nRecordPoints = 0;
    int m_nPlayPoints = 0;

    bool Record(int point) const { return m_bRecordPoint[static_cast<std::size_t>(point)]; }
    bool Play(int point) const { return m_bPlayPoint[static_cast<std::size_t>(point)]; }
    // The first point (lowest number) selected for the role, or −1.
    int FirstRecord() const;
    int FirstPlay() const;
    // Every flag cleared; the counts are left as they are.
    void ClearFlags();

    bool operator==(const WizardSelection&) const = default;
};

}  // namespace kv
