/*
 * Wraps a possibly null link so the block dialogs can send words and test answers without checking
 * for a link themselves.
 */
#include "panels/dialogs/BlockDialogLink.h"

namespace kv {

std::uint32_t SendWord(CHIDProtocol* link, std::uint16_t word) {
    return link != nullptr ? link->SendCommand(word, CHIDProtocol::kDefaultTimeoutMs) : CHIDProtocol::kFailed;
}

bool LinkAnswers(CHIDProtocol* link) { return link != nullptr && link->IsConnected(); }

bool BlockReadsOn(std::uint32_t answer) { return answer != CHIDProtocol::kFailed && (answer & 0x200) == 0; }

}  // namespace kv
