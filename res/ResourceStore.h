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

// Most pictures serve as icon and as bitmap alike ("<id>.svg"). Where the two uses of one id are
// different pictures, "<id>.icon.svg" and "<id>.bitmap.svg" hold them; a typed file wins over
// the plain one for its use.
enum class PictureType { Any, Icon, Bitmap };

// The id and use a picture file name stands for; false for a name that is none of the forms.
bool ParsePictureFileName(const std::string& fileName, int& id, PictureType& type);

class ResourceStore {
public:
    static ResourceStore& Instance();

    // Adds (or replaces) a resource from its text. Dialogs and menus are parsed at once; false
    // with `error` set when the text does not parse or its id differs from `id`.
    bool Add(ResourceKind kind, int id, const std::string& text, std::string* error = nullptr);
    // Adds (or replaces) a picture for one use.
    bool AddPicture(PictureType type, int id, const std::string& svg, std::string* error = nullptr);
    // Reads a file and adds it; the id is taken from the file (dialogs, menus) or from its name
    // (pictures: "<id>.svg", "<id>.icon.svg", "<id>.bitmap.svg").
    bool AddFile(ResourceKind kind, const std::string& path, std::string* error = nullptr);

    const DialogTemplate* Dialog(int id);
    const MenuTemplate* Menu(int id);
    // SVG text of a picture for a use (the typed form, else the plain one), nullptr when there
    // is none. Any: the plain form, else either typed one.
    const std::string* Picture(int id, PictureType type = PictureType::Any);

    std::vector<int> DialogIds();
    std::vector<int> PictureIds();

private:
    ResourceStore();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kv::res
