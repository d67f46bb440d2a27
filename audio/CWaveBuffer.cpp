/*
 * Points the header at its owned block and reads the done state and recorded bytes through the
 * shared flag helpers.
 */
#include "audio/CWaveBuffer.h"

#include "platform/sound/WaveHeaderFlags.h"

namespace kv {

CWaveBuffer::CWaveBuffer(std::uint32_t size)
    : WAVEHDR{}, m_block(std::make_unique<char[]>(size == 0 ? 1 : size)), m_nSize(size) {
    lpData = m_block.get();
    dwBufferLength = size;
}

bool CWaveBuffer::IsDone() const { return (LoadFlags(*this) & WHDR_DONE) != 0; }

std::uint32_t CWaveBuffer::GetBytesRecorded() const { return LoadBytesRecorded(*this); }

void CWaveBuffer::SetLength(std::uint32_t n) { dwBufferLength = n <= m_nSize ? n : m_nSize; }

}  // namespace kv
