/*
 * Turns every backslash into a slash, drops the leading slashes of `relative`, and trims trailing
 * slashes of `folder` down to a lone "/". For example, ("/", "\a") becomes "a" and then joins as
 * "/a".
 */
#include "platform/system/PathJoin.h"

namespace kv {

std::string JoinPath(std::string_view folder, std::string_view relative) {
    std::string rel(relative);
    for (char& c : rel) {
        if (c == '\\') c = '/';
    }
    std::size_t skip = 0;
    while (skip < rel.size() && rel[skip] == '/') ++skip;
    rel.erase(0, skip);

    std::string out(folder);
    if (out.empty()) return rel;
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    if (rel.empty()) return out;
    if (out.back() != '/') out += '/';
    out += rel;
    return out;
}

}  // namespace kv
