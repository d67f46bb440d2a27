/*
 * Keeps the format, buffer size and count as settings and rebuilds every buffer from them in
 * Alloc. Get hands out raw pointers that the pool still owns.
 */
#include "audio/CWaveBufferPool.h"

#include <new>

namespace kv {

CWaveBufferPool::CWaveBufferPool() : m_format(1, 11025, 16) {}

int CWaveBufferPool::SetFormat(const WAVEFORMATEX& format, std::uint32_t bufferSize) {
    m_format = CWaveFormat(format);
    m_nBufferSize = bufferSize;
    Alloc();
    return 1;
}

int CWaveBufferPool::Alloc() {
    Free();
    // A negative count gives an empty pool. The vector is sized before any buffer is built, so a
    // failed allocation leaves the later places null.
    m_buffers.resize(m_nBufferCount > 0 ? static_cast<std::size_t>(m_nBufferCount) : 0);
    for (auto& b : m_buffers) {
        try {
            b = std::make_unique<CWaveBuffer>(m_nBufferSize);
        } catch (const std::bad_alloc&) {
            return 0;
        }
    }
    return 1;
}

CWaveBuffer* CWaveBufferPool::Get(int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= m_buffers.size()) return nullptr;
    return m_buffers[static_cast<std::size_t>(i)].get();
}

}  // namespace kv
