/*
 * Gives each thread its own 64-byte aligned float block, which only grows; ForThisThread hands
 * back the current block whenever it is large enough.
 */
#include "audio/DspScratch.h"

#include <new>

namespace kv {

namespace {
thread_local DspScratch t_scratch;
}

void DspScratch::AlignedDelete::operator()(float* p) const { ::operator delete[](p, std::align_val_t{kAlignment}); }

float* DspScratch::ForThisThread(std::size_t floats) {
    DspScratch& s = t_scratch;
    if (s.m_floats < floats) {
        // The old block is freed before the new one is requested, so a failed allocation leaves no
        // block and m_floats at 0, and the next call tries again.
        s.m_block.reset();
        s.m_floats = 0;
        void* raw = ::operator new[](floats * sizeof(float), std::align_val_t{kAlignment}, std::nothrow);
        if (raw == nullptr) return nullptr;
        s.m_block.reset(static_cast<float*>(raw));
        s.m_floats = floats;
    }
    return s.m_block.get();
}

void DspScratch::ReleaseThisThread() {
    t_scratch.m_block.reset();
    t_scratch.m_floats = 0;
}

}  // namespace kv
