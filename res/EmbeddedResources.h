#pragma once
// The resource files under res/, built into the program (the list is generated at build time
// from res/dialogs, res/menus and res/pictures).

#include <span>

#include "res/ResourceStore.h"

namespace kv::res {

struct EmbeddedResource {
    ResourceKind kind;
    int id;            // pictures: from the file name; dialogs and menus: 0 (read from the text)
    const char* name;  // file name, for messages
    const char* text;
};

std::span<const EmbeddedResource> EmbeddedResourceList();

}  // namespace kv::res
