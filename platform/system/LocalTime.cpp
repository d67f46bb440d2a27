#include "platform/system/LocalTime.h"

#include <locale.h>

#include "platform/system/Clock.h"

namespace kv {

namespace {

// The C locale as a handle of its own: the process's locale is left as it is.
locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

}  // namespace

std::string FormatLocalTime(const std::string& format, std::time_t when) {
    std::tm local{};
    if (localtime_r(&when, &local) == nullptr) return {};
    char text[256];
    const std::size_t n = strftime_l(text, sizeof text, format.c_str(), &local, CLocale());
    return std::string(text, n);
}

std::string FormatLocalTimeNow(const std::string& format) { return FormatLocalTime(format, CurrentClock().WallTime()); }

}  // namespace kv
