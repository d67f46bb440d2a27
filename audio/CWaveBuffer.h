#pragma once
// A wave buffer header that owns its sample block. The object is handed to the wave streams as the
// header itself; the block never moves or grows, SetLength only says how much of it is in use.

#include <cstdint>
#include <memory>

#include "platform/sound/WaveTypes.h"

namespace kv {

class CWaveBuffer : public WAVEHDR {
public:
    explicit CWaveBuffer(std::uint32_t size);
    CWaveBuffer(const CWaveBuffer&) = delete;
    CWaveBuffer& operator=(const CWaveBuffer&) = delete;
    ~CWaveBuffer() = default;

    bool IsDone() const;
    char* GetData() { return lpData; }
    const char* GetData() const { return lpData; }
    std::uint32_t GetBytesRecorded() const;
    // n never exceeds the size given at construction; a larger n is cut to it.
    void SetLength(std::uint32_t n);
    std::uint32_t GetSize() const { return m_nSize; }

private:
    std::unique_ptr<char[]> m_block;
    std::uint32_t m_nSize;
};

}  // namespace kv
