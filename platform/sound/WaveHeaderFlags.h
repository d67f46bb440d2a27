#pragma once
// Flag and byte-count access to a buffer header that a stream completes from its own thread. The
// stream stores the recorded count, then publishes WHDR_DONE with release order; a reader that
// sees WHDR_DONE (acquire) also sees the count.

#include <atomic>
#include <cstdint>

#include "platform/sound/WaveTypes.h"

namespace kv {

inline std::uint32_t LoadFlags(const WAVEHDR& h) {
    return std::atomic_ref<std::uint32_t>(const_cast<std::uint32_t&>(h.dwFlags))
        .load(std::memory_order_acquire);
}

inline void SetFlags(WAVEHDR& h, std::uint32_t set, std::uint32_t clear) {
    std::atomic_ref<std::uint32_t> f(h.dwFlags);
    std::uint32_t v = f.load(std::memory_order_relaxed);
    while (!f.compare_exchange_weak(v, (v & ~clear) | set, std::memory_order_acq_rel)) {
    }
}

inline std::uint32_t LoadBytesRecorded(const WAVEHDR& h) {
    return std::atomic_ref<std::uint32_t>(const_cast<std::uint32_t&>(h.dwBytesRecorded))
        .load(std::memory_order_acquire);
}

inline void StoreBytesRecorded(WAVEHDR& h, std::uint32_t n) {
    std::atomic_ref<std::uint32_t>(h.dwBytesRecorded).store(n, std::memory_order_release);
}

}  // namespace kv
