/*
 * Finds the lowest point flagged for a role, and clears both roles' flags.
 */
#include "panels/wizard/WizardSelection.h"

namespace kv {

namespace {
// Scans from point 0 upward and returns the first flagged index, or -1 when no flag in the array
// is set.
int First(const std::array<bool, kMaxAudioPoints>& flags) {
    for (int i = 0; i < kMaxAudioPoints; ++i) {
        if (flags[static_cast<std::size_t>(i)]) return i;
    }
    return -1;
}
}  // namespace

int WizardSelection::FirstRecord() const { return First(m_bRecordPoint); }
int WizardSelection::FirstPlay() const { return First(m_bPlayPoint); }

void WizardSelection::ClearFlags() {
    m_bRecordPoint.fill(false);
    m_bPlayPoint.fill(false);
}

}  // namespace kv
