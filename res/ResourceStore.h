#pragma once
// Every resource the program carries: dialog templates, menus and pictures by id. The files under
// res/ are built into the program; tests may add their own (a demo dialog, a broken picture).
// Lookups parse on first use and cache; the store is used on the UI thread only.

#include <memory>
#include <string>
#include <vector>

#include "res/DialogTemplate.h"
#include "res/MenuResource.h"

namespace kv::res {

enum class ResourceKind { Dialog, Menu, Picture };

class ResourceStore {
public:
    static ResourceStore& Instance();

    // Adds (or replaces) a resource from its text. Dialogs and menus are parsed at once; false
    // with `error` set when the text does not parse or its id differs from `id`.
    bool Add(ResourceKind kind, int id, const std::string& text, std::string* error = nullptr);
    // Reads a file and adds it; the id is taken from the file (dialogs, menus) or from its name
    // (pictures: "<id>.svg").
    bool AddFile(ResourceKind kind, const std::string& path, std::string* error = nullptr);

    const DialogTemplate* Dialog(int id);
    const MenuTemplate* Menu(int id);
    // SVG text of a picture, nullptr when there is none.
    const std::string* Picture(int id);

    std::vector<int> DialogIds();
    std::vector<int> PictureIds();

private:
    ResourceStore();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kv::res
