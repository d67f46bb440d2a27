/*
 * Gives the record's arrays their starting values and holds the single program-wide record.
 */
#include "app/SetupRecord.h"

namespace kv {

SetupRecord::SetupRecord() {
    Switches.fill(1);
    Volumes.fill(12);
    MixWeights.fill(24);
    ChannelNRLevel.fill(9830);
    AECStepSize.fill(0.005615f);
}

SetupRecord& TheSetup() {
    static SetupRecord record;
    return record;
}

}  // namespace kv
