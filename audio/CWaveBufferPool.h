#pragma once
// The buffers that the wave player and the wave recorder reuse in turn: a count of equally sized
// buffers, built anew whenever the format or the count changes.

#include <cstdint>
#include <memory>
#include <vector>

#include "audio/CWaveBuffer.h"
#include "audio/CWaveFormat.h"

namespace kv {

class CWaveBufferPool {
public:
    CWaveBufferPool();

    // Stores the count only; Alloc builds the pool from it.
    void SetCount(int n) { m_nBufferCount = n; }
    int GetCount() const { return m_nBufferCount; }
    // Stores the format and the size of one buffer, then rebuilds the pool.
    int SetFormat(const WAVEFORMATEX& format, std::uint32_t bufferSize);
    // 0 when memory runs out: the buffers made until then stay, the later places stay empty.
    int Alloc();
    void Free() { m_buffers.clear(); }
    // nullptr for an index outside the pool.
    CWaveBuffer* Get(int i);
    // Every place of the pool; one left empty by a failed Alloc is nullptr.
    const std::vector<std::unique_ptr<CWaveBuffer>>& Buffers() const { return m_buffers; }

private:
    int m_nBufferCount = 10;
    std::uint32_t m_nBufferSize = 1024;
    CWaveFormat m_format;
    std::vector<std::unique_ptr<CWaveBuffer>> m_buffers;
};

}  // namespace kv
