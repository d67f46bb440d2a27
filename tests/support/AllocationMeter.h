#pragma once
// Counts the bytes this program asks of operator new while a meter lives (on any thread), so a
// test can show what a piece of code costs in memory. Linking kv_allocation_meter replaces the
// program's operator new and delete; nothing else changes.

#include <cstddef>

namespace kv::test {

class AllocationMeter {
public:
    AllocationMeter();
    ~AllocationMeter();
    AllocationMeter(const AllocationMeter&) = delete;
    AllocationMeter& operator=(const AllocationMeter&) = delete;

    // Bytes requested since the meter started, freed or not.
    std::size_t Requested() const;
};

}  // namespace kv::test
