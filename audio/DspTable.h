#pragma once
// One block of the signal library's tables (twiddle factors or bit-reversal pairs): zero-filled,
// 32-byte aligned so the transform's loads never straddle a cache line badly, freed on its own.

#include <cstddef>
#include <memory>
#include <utility>

namespace kv {

class DspTable {
public:
    static constexpr std::size_t kAlignment = 32;

    // A block of `bytes` bytes, or nullptr when the memory is not there.
    static std::shared_ptr<DspTable> Allocate(std::size_t bytes);

    float* Floats() { return reinterpret_cast<float*>(m_data.get()); }
    const float* Floats() const { return reinterpret_cast<const float*>(m_data.get()); }
    int* Ints() { return reinterpret_cast<int*>(m_data.get()); }
    const int* Ints() const { return reinterpret_cast<const int*>(m_data.get()); }
    std::size_t Bytes() const { return m_bytes; }

    // Makes the next `count` allocations fail, so the out-of-memory path can be exercised
    // without exhausting the machine.
    static void FailNextAllocations(int count);

private:
    struct AlignedDelete {
        void operator()(std::byte* p) const;
    };
    using Block = std::unique_ptr<std::byte[], AlignedDelete>;
    DspTable(Block data, std::size_t bytes) : m_data(std::move(data)), m_bytes(bytes) {}

    Block m_data;
    std::size_t m_bytes;
};

}  // namespace kv
