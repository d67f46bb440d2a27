/*
 * Replaces the program's global operator new and delete so that, while at least one
 * AllocationMeter lives, every byte asked of operator new is added to a shared atomic total that
 * Requested reads.
 */
#include "tests/support/AllocationMeter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace kv::test {

namespace {
std::atomic<int> g_meters{0};
std::atomic<std::size_t> g_requested{0};
}  // namespace

AllocationMeter::AllocationMeter() {
    // Each new meter restarts the total from zero.
    g_requested = 0;
    ++g_meters;
}

AllocationMeter::~AllocationMeter() { --g_meters; }

std::size_t AllocationMeter::Requested() const { return g_requested.load(); }

}  // namespace kv::test

void* operator new(std::size_t bytes) {
    if (kv::test::g_meters.load(std::memory_order_relaxed) > 0) kv::test::g_requested += bytes;
    // A zero-byte request still takes one byte from malloc, so the call returns a usable non-null
    // pointer.
    if (void* p = std::malloc(bytes == 0 ? 1 : bytes)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
