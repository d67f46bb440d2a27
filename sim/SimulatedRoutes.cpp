/*
 * Keeps, for each point, the source last connected to it, and logs every connection; each access
 * holds m_mutex. An answer connects request byte 6 to byte 7 and echoes the request.
 */
#include "sim/SimulatedRoutes.h"

namespace kv {

SimulatedRoutes::SimulatedRoutes() { ResetAll(); }

std::vector<std::uint8_t> SimulatedRoutes::Answer(const std::array<std::uint8_t, 8>& request) {
    Connect(request[6], request[7]);
    return std::vector<std::uint8_t>(request.begin(), request.end());
}

void SimulatedRoutes::Connect(int source, int destination) {
    const std::lock_guard lock(m_mutex);
    // Point numbers are cut to one byte, so 257 indexes point 1.
    const auto b = static_cast<std::uint8_t>(destination);
    m_source[b] = static_cast<std::uint8_t>(source);
    m_log.push_back(Route{source & 0xFF, destination & 0xFF});
}

int SimulatedRoutes::SourceOf(int point) const {
    const std::lock_guard lock(m_mutex);
    return m_source[static_cast<std::uint8_t>(point)];
}

std::vector<SimulatedRoutes::Route> SimulatedRoutes::Log() const {
    const std::lock_guard lock(m_mutex);
    return m_log;
}

void SimulatedRoutes::ClearLog() {
    const std::lock_guard lock(m_mutex);
    m_log.clear();
}

void SimulatedRoutes::ResetAll() {
    const std::lock_guard lock(m_mutex);
    // Every point starts as its own source.
    for (std::size_t p = 0; p < m_source.size(); ++p) m_source[p] = static_cast<std::uint8_t>(p);
}

}  // namespace kv
