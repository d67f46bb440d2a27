#pragma once
// Finds the mixer of a sound card by the product name of its wave device, and the mixer's
// recording or speaker destination line.

#include <string>

namespace kv {

class CAudioDevice {
public:
    // The mixer of the first wave-in (wave-out) device whose product name contains `name`, or −1.
    // Also keeps the mixer in m_iCard and the device's full product name.
    int FindWaveInMixer(const std::string& name);
    int FindWaveOutMixer(const std::string& name);
    // Kind 0: the recording destination; 1: the speaker destination. −1 when there is none.
    int FindLineNumber(int kind);

    int m_iCard = 0;
    std::string m_strName;

private:
    int FindMixer(const std::string& name, bool waveOut);
};

}  // namespace kv
