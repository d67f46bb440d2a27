/*
 * Holds the process-wide HID backend and builds a hidraw one on first use when none is installed.
 */
#include "platform/hid/HidBackend.h"

#include <utility>

#include "platform/hid/HidrawBackend.h"

namespace kv {

namespace {
std::shared_ptr<HidBackend>& Installed() {
    static std::shared_ptr<HidBackend> backend;
    return backend;
}
}  // namespace

HidBackend& CurrentHidBackend() {
    auto& installed = Installed();
    if (!installed) installed = std::make_shared<HidrawBackend>();
    return *installed;
}

std::shared_ptr<HidBackend> SetHidBackend(std::shared_ptr<HidBackend> backend) {
    // Installing null empties the slot, so the next CurrentHidBackend call builds a new hidraw
    // backend.
    return std::exchange(Installed(), std::move(backend));
}

}  // namespace kv
