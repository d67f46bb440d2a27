/*
 * Holds parsed dialog and menu templates and picture SVG text in three maps behind a single
 * instance. Construction loads every embedded resource. Pictures go in by their parsed file names,
 * while dialogs and menus are parsed at once, so lookups only search the maps. An embedded
 * resource that fails is reported on stderr and skipped. Picture lookups fall back from a typed
 * picture to the plain one.
 */
#include "res/ResourceStore.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "res/EmbeddedResources.h"
#include "res/TextTokens.h"

namespace kv::res {

// Pictures are keyed by use and id together, so one id can hold a plain picture and typed ones
// side by side.
struct ResourceStore::Impl {
    std::map<int, DialogTemplate> dialogs;
    std::map<int, MenuTemplate> menus;
    std::map<std::pair<PictureType, int>, std::string> pictures;
};

// Example: "res/pictures/12.icon.svg" loses its directory and ".svg", then ".icon", which leaves
// "12" with type Icon, while "12.svg" gives Any. A bare ".svg", a non-numeric stem or a number
// below 1 returns false.
bool ParsePictureFileName(const std::string& fileName, int& id, PictureType& type) {
    const auto slash = fileName.find_last_of('/');
    std::string name = fileName.substr(slash == std::string::npos ? 0 : slash + 1);
    const std::string svg = ".svg";
    if (name.size() <= svg.size() || name.compare(name.size() - svg.size(), svg.size(), svg) != 0) return false;
    name.resize(name.size() - svg.size());
    type = PictureType::Any;
    for (const auto& [suffix, typed] : {std::pair<std::string, PictureType>{".icon", PictureType::Icon},
                                        std::pair<std::string, PictureType>{".bitmap", PictureType::Bitmap}}) {
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            name.resize(name.size() - suffix.size());
            type = typed;
        }
    }
    const auto v = TextTokens::ToInt(name);
    if (!v || *v <= 0) return false;
    id = *v;
    return true;
}

namespace {

// Parses a dialog or menu template and files it under its id; what is wrong, or nothing.
template <typename Template>
std::string Store(const std::string& text, int expectedId, const char* kindName,
                  ParseResult (*parse)(const std::string&, Template&), std::map<int, Template>& into) {
    Template t;
    const ParseResult r = parse(text, t);
    if (!r.ok) return r.error;
    // An expected id of 0 accepts whatever id the text declares; AddFile always passes 0 for
    // dialogs and menus.
    if (expectedId != 0 && t.id != expectedId) {
        return std::string(kindName) + " id " + std::to_string(t.id) + " where " + std::to_string(expectedId) +
               " was expected";
    }
    // A later template with the same id replaces the earlier one.
    into[t.id] = std::move(t);
    return {};
}

}  // namespace

ResourceStore& ResourceStore::Instance() {
    // Built on the first call; the language runs this initialization only once.
    static ResourceStore store;
    return store;
}

ResourceStore::ResourceStore() : impl_(std::make_unique<Impl>()) {
    for (const EmbeddedResource& r : EmbeddedResourceList()) {
        std::string error;
        int pictureId = 0;
        PictureType type = PictureType::Any;
        // Pictures whose names parse go in under their typed use. Anything else goes through Add,
        // where a picture lands as Any under r.id, and an id below 1 fails.
        const bool added = r.kind == ResourceKind::Picture && ParsePictureFileName(r.name, pictureId, type)
                               ? AddPicture(type, pictureId, r.text, &error)
                               : Add(r.kind, r.id, r.text, &error);
        if (!added) {
            // A broken file is a build mistake; say which one instead of failing silently.
            std::fprintf(stderr, "kv210control: resource %s: %s\n", r.name, error.c_str());
        }
    }
}

bool ResourceStore::Add(ResourceKind kind, int id, const std::string& text, std::string* error) {
    std::string err;
    switch (kind) {
        case ResourceKind::Dialog:
            err = Store(text, id, "dialog", &ParseDialogTemplate, impl_->dialogs);
            break;
        case ResourceKind::Menu:
            err = Store(text, id, "menu", &ParseMenuTemplate, impl_->menus);
            break;
        case ResourceKind::Picture:
            return AddPicture(PictureType::Any, id, text, error);
    }
    if (!err.empty()) {
        if (error != nullptr) *error = err;
        return false;
    }
    return true;
}

bool ResourceStore::AddPicture(PictureType type, int id, const std::string& svg, std::string* error) {
    if (id <= 0) {
        if (error != nullptr) *error = "picture needs a positive id";
        return false;
    }
    // The SVG text is stored as given and overwrites any picture with the same use and id.
    impl_->pictures[{type, id}] = svg;
    return true;
}

bool ResourceStore::AddFile(ResourceKind kind, const std::string& path, std::string* error) {
    // Binary mode keeps the bytes as written; SplitLine later treats carriage returns as blanks.
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        if (error != nullptr) *error = "cannot open " + path;
        return false;
    }
    std::ostringstream s;
    s << f.rdbuf();
    if (kind == ResourceKind::Picture) {
        int id = 0;
        PictureType type = PictureType::Any;
        if (!ParsePictureFileName(path, id, type)) {
            if (error != nullptr) *error = "picture file names are <id>.svg, <id>.icon.svg or <id>.bitmap.svg: " + path;
            return false;
        }
        return AddPicture(type, id, s.str(), error);
    }
    return Add(kind, 0, s.str(), error);
}

const DialogTemplate* ResourceStore::Dialog(int id) {
    auto it = impl_->dialogs.find(id);
    return it == impl_->dialogs.end() ? nullptr : &it->second;
}

const MenuTemplate* ResourceStore::Menu(int id) {
    auto it = impl_->menus.find(id);
    return it == impl_->menus.end() ? nullptr : &it->second;
}

const std::string* ResourceStore::Picture(int id, PictureType type) {
    const auto find = [this, id](PictureType t) -> const std::string* {
        auto it = impl_->pictures.find({t, id});
        return it == impl_->pictures.end() ? nullptr : &it->second;
    };
    // Example: with only 7.icon.svg stored, Picture(7, Icon) and Picture(7) both return it.
    // Picture(7, Bitmap) returns nullptr because neither a bitmap form nor a plain form exists.
    if (type != PictureType::Any) {
        if (const std::string* typed = find(type)) return typed;
        return find(PictureType::Any);
    }
    for (PictureType t : {PictureType::Any, PictureType::Icon, PictureType::Bitmap}) {
        if (const std::string* found = find(t)) return found;
    }
    return nullptr;
}

std::vector<int> ResourceStore::DialogIds() {
    std::vector<int> ids;
    for (const auto& [id, d] : impl_->dialogs) ids.push_back(id);
    return ids;
}

std::vector<int> ResourceStore::PictureIds() {
    std::vector<int> ids;
    // Keys sort by use first, so an id stored under several uses appears more than once and out of
    // order; sort and unique leave each id once, in ascending order.
    for (const auto& [key, p] : impl_->pictures) ids.push_back(key.second);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

}  // namespace kv::res
