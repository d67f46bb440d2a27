/*
 * Returns the part of a path after its last '/', or the whole path when there is none.
 */
#include "panels/wizard/WizardContext.h"

namespace kv {

std::string FileNameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace kv
