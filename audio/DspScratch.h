#pragma once
// Work memory of the real FFT: one block per thread, grown when a larger transform needs it, so
// transforms on different threads never share it and a transform never allocates once warm.

#include <cstddef>
#include <memory>

namespace kv {

class DspScratch {
public:
    static constexpr std::size_t kAlignment = 64;

    // The calling thread's block, at least `floats` long and 64-byte aligned; nullptr when the
    // memory is not there.
    static float* ForThisThread(std::size_t floats);
    // Gives the calling thread's block back.
    static void ReleaseThisThread();

private:
    struct AlignedDelete {
        void operator()(float* p) const;
    };
    std::unique_ptr<float[], AlignedDelete> m_block;
    std::size_t m_floats = 0;
};

}  // namespace kv
