/*
 * Finds each frame's record values by walking routes back from points 9 and 10, remembering every
 * point's value within the frame. Each acoustic path keeps a ring of what its speaker sent; the
 * ring is read before it is overwritten, which gives the delayed echo. Routes are read once per
 * block, and the rings are rebuilt when the rate changes.
 */
#include "sim/RoutedUnitAudio.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

constexpr int kUsbPlayLeft = 1;
constexpr int kUsbPlayRight = 2;
constexpr int kUsbRecordLeft = 9;
constexpr int kUsbRecordRight = 10;

std::int16_t Clip(std::int32_t v) {
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(v, -32768, 32767));
}

}  // namespace

RoutedUnitAudio::RoutedUnitAudio(SourceOf sourceOf, UnitSignalPaths paths)
    : m_sourceOf(std::move(sourceOf)), m_paths(std::move(paths)) {}

void RoutedUnitAudio::SetPaths(UnitSignalPaths paths) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_paths = std::move(paths);
    m_rate = 0;  // the echoes are laid out again at the next block
}

void RoutedUnitAudio::PrepareEchoes(unsigned rate) {
    m_rate = rate;
    m_echoes.clear();
    for (const AcousticPath& a : m_paths.acoustics) {
        // At least one frame: a 10 ms delay at 48000 Hz gives 480 frames, and a zero delay still
        // gives one.
        const auto frames = static_cast<std::size_t>(std::max(1.0, std::round(a.delayMs * rate / 1000.0)));
        m_echoes.push_back({a, std::vector<std::int32_t>(frames, 0), 0});
    }
}

std::int32_t RoutedUnitAudio::Value(int point, int depth) {
    if (point < 1 || point >= kPoints) return 0;
    const auto p = static_cast<std::size_t>(point);
    if (m_known[p] == 2) return m_value[p];
    // A loop of routes carries nothing.
    if (m_known[p] == 1 || depth > kPoints) return 0;
    m_known[p] = 1;
    std::int32_t v = 0;
    const int source = m_source[p];
    if (source != point) {
        // Points 1 and 2 as sources are read straight from the USB frame, without recursion.
        v = source == kUsbPlayLeft ? m_usb[0] : source == kUsbPlayRight ? m_usb[1] : Value(source, depth + 1);
    } else if (point == kUsbPlayLeft || point == kUsbPlayRight) {
        v = m_usb[point - 1];
    } else {
        for (const PassThrough& t : m_paths.passThroughs) {
            if (t.output == point) v += Value(t.input, depth + 1);
        }
        for (const Echo& e : m_echoes) {
            // The oldest frame of the line is the one sent `delay` frames ago.
            if (e.path.microphone == point) {
                v += static_cast<std::int32_t>(std::lround(e.path.gain * e.line[e.next]));
            }
        }
    }
    m_value[p] = v;
    m_known[p] = 2;
    return v;
}

void RoutedUnitAudio::Process(const std::int16_t* played, std::int16_t* recorded, std::size_t frames,
                              unsigned rate) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (rate != m_rate) PrepareEchoes(rate);
    for (int p = 1; p < kPoints; ++p) {
        const int s = m_sourceOf(p);
        // Sources out of range become 0, which Value treats as silent.
        m_source[static_cast<std::size_t>(p)] = s >= 1 && s < kPoints ? s : 0;
    }
    for (std::size_t f = 0; f < frames; ++f) {
        m_usb[0] = played[2 * f];
        m_usb[1] = played[2 * f + 1];
        // Values are found again each frame, because the playback and the echo lines change every
        // frame.
        m_known.fill(0);
        recorded[2 * f] = Clip(Value(kUsbRecordLeft, 0));
        recorded[2 * f + 1] = Clip(Value(kUsbRecordRight, 0));
        for (Echo& e : m_echoes) {
            // Written after this frame's reads, so a microphone hears this sample exactly
            // line.size() frames later, when `next` comes back round.
            e.line[e.next] = Clip(Value(e.path.speaker, 0));
            e.next = (e.next + 1) % e.line.size();
        }
    }
}

}  // namespace kv
