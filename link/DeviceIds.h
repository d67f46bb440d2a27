#pragma once
// The USB vendors whose devices the tool accepts, and the product ids it accepts from them. The
// acceptance rule, the simulated device and the udev rule in packaging/ use these numbers; change
// them together.

#include <cstdint>

namespace kv {

inline constexpr uint16_t kVendorA = 0x3A51;
inline constexpr uint16_t kVendorB = 0x3A52;
inline constexpr uint16_t kVendorC = 0x3A53;

// Vendor A: products 0x12 to 0x15. Vendor B: any product.
inline constexpr uint16_t kVendorAFirstProduct = 0x12;
inline constexpr uint16_t kVendorALastProduct = 0x15;
// Vendor C: exactly these.
inline constexpr uint16_t kVendorCProducts[] = {0xD100, 0xD101, 0x1102};

inline constexpr bool IsAcceptedVendor(uint16_t vendorId) {
    return vendorId == kVendorA || vendorId == kVendorB || vendorId == kVendorC;
}

}  // namespace kv
