#pragma once
// How the block dialogs reach their panel's device object, which a dialog may be given none of:
// without one, a word goes nowhere and answers like a device that is not there.

#include <cstdint>

#include "link/CHIDProtocol.h"

namespace kv {

// The word's answer, or CHIDProtocol::kFailed (also without a link).
std::uint32_t SendWord(CHIDProtocol* link, std::uint16_t word);
// Whether the link answers now (the connection check goes to the device).
bool LinkAnswers(CHIDProtocol* link);
// Whether the answer to a 0x80nn block read says the block is on (answered, bit 9 clear).
bool BlockReadsOn(std::uint32_t answer);

}  // namespace kv
