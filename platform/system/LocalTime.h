#pragma once
// Dates and times of day as text, in the local time zone but always in the C locale: "%b" is
// "Mar" on every machine, so names the tool proposes (".\Record_Mar 05 2012 14-30-07.wav") look
// the same whatever language the user's desktop speaks.

#include <ctime>
#include <string>

namespace kv {

// strftime's formats; "" when the text would not fit 255 characters.
std::string FormatLocalTime(const std::string& format, std::time_t when);
// The same for the current clock's wall time.
std::string FormatLocalTimeNow(const std::string& format);

}  // namespace kv
