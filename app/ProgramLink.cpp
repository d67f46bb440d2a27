/*
 * Hands out one CHIDProtocol, built on first call and kept for the run.
 */
#include "app/ProgramLink.h"

namespace kv {

CHIDProtocol& TheProgramLink() {
    static CHIDProtocol link;
    return link;
}

}  // namespace kv
