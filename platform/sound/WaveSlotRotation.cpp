/*
 * Holds the rotation switch in one process-wide atomic flag, off until set.
 */
#include "platform/sound/WaveSlotRotation.h"

#include <atomic>

namespace kv {

namespace {
std::atomic<bool> g_rotate{false};
}  // namespace

bool WaveSlotsRotate() { return g_rotate.load(); }
void SetWaveSlotsRotate(bool rotate) { g_rotate.store(rotate); }

}  // namespace kv
