#pragma once
// The unit's audio routes. Every test point carries the signal of one point, its own until a
// route request (F0 06 00 00 00 00 a b) makes b carry a; a→a gives a point its own signal back.
// Test points 1 and 2 are the USB playback channels, 9 and 10 the USB record channels. The
// request handler runs on the link's side, the unit's audio asks what feeds a point from its own
// threads: every call is safe from any thread.

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

namespace kv {

class SimulatedRoutes {
public:
    static constexpr std::uint8_t kRouteRequest = 0x06;

    struct Route {
        int source = 0;
        int destination = 0;
        bool operator==(const Route&) const = default;
    };

    SimulatedRoutes();

    // The answer to a route request: the request's bytes echoed (the link matches bytes 6 and 7).
    std::vector<std::uint8_t> Answer(const std::array<std::uint8_t, 8>& request);
    void Connect(int source, int destination);
    // The point whose signal `point` carries now: itself when nothing is routed to it.
    int SourceOf(int point) const;
    // Every route requested, in order, resets included.
    std::vector<Route> Log() const;
    void ClearLog();
    // Power on: every point carries its own signal (the log is kept).
    void ResetAll();

private:
    mutable std::mutex m_mutex;
    std::array<std::uint8_t, 256> m_source{};
    std::vector<Route> m_log;
};

}  // namespace kv
