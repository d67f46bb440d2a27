#include "tests/support/LocalTime.h"

namespace kv::test {

std::time_t LocalTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // A value of -1 lets mktime decide from the local zone whether summer time applies.
    t.tm_isdst = -1;
    return std::mktime(&t);
}

}  // namespace kv::test
