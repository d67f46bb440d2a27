#pragma once
// A moment given as the local calendar shows it, for tests that need a known date and time
// (proposed recording names, file dates).

#include <ctime>

namespace kv::test {

// month 1–12; the local time zone decides on summer time.
std::time_t LocalTime(int year, int month, int day, int hour, int minute, int second);

}  // namespace kv::test
