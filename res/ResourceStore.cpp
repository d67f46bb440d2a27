#include "res/ResourceStore.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "res/EmbeddedResources.h"
#include "res/TextTokens.h"

namespace kv::res {

struct ResourceStore::Impl {
    std::map<int, DialogTemplate> dialogs;
    std::map<int, MenuTemplate> menus;
    std::map<int, std::string> pictures;
};

namespace {

// Parses a dialog or menu template and files it under its id; what is wrong, or nothing.
template <typename Template>
std::string Store(const std::string& text, int expectedId, const char* kindName,
                  ParseResult (*parse)(const std::string&, Template&), std::map<int, Template>& into) {
    Template t;
    const ParseResult r = parse(text, t);
    if (!r.ok) return r.error;
    if (expectedId != 0 && t.id != expectedId) {
        return std::string(kindName) + " id " + std::to_string(t.id) + " where " + std::to_string(expectedId) +
               " was expected";
    }
    into[t.id] = std::move(t);
    return {};
}

}  // namespace

ResourceStore& ResourceStore::Instance() {
    static ResourceStore store;
    return store;
}

ResourceStore::ResourceStore() : impl_(std::make_unique<Impl>()) {
    for (const EmbeddedResource& r : EmbeddedResourceList()) {
        std::string error;
        if (!Add(r.kind, r.id, r.text, &error)) {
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
            if (id <= 0) err = "picture needs a positive id";
            else impl_->pictures[id] = text;
            break;
    }
    if (!err.empty()) {
        if (error != nullptr) *error = err;
        return false;
    }
    return true;
}

bool ResourceStore::AddFile(ResourceKind kind, const std::string& path, std::string* error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        if (error != nullptr) *error = "cannot open " + path;
        return false;
    }
    std::ostringstream s;
    s << f.rdbuf();
    int id = 0;
    if (kind == ResourceKind::Picture) {
        const auto slash = path.find_last_of('/');
        std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
        name = name.substr(0, name.find('.'));
        auto v = TextTokens::ToInt(name);
        if (!v) {
            if (error != nullptr) *error = "picture file names are <id>.svg: " + path;
            return false;
        }
        id = *v;
    }
    return Add(kind, id, s.str(), error);
}

const DialogTemplate* ResourceStore::Dialog(int id) {
    auto it = impl_->dialogs.find(id);
    return it == impl_->dialogs.end() ? nullptr : &it->second;
}

const MenuTemplate* ResourceStore::Menu(int id) {
    auto it = impl_->menus.find(id);
    return it == impl_->menus.end() ? nullptr : &it->second;
}

const std::string* ResourceStore::Picture(int id) {
    auto it = impl_->pictures.find(id);
    return it == impl_->pictures.end() ? nullptr : &it->second;
}

std::vector<int> ResourceStore::DialogIds() {
    std::vector<int> ids;
    for (const auto& [id, d] : impl_->dialogs) ids.push_back(id);
    return ids;
}

std::vector<int> ResourceStore::PictureIds() {
    std::vector<int> ids;
    for (const auto& [id, p] : impl_->pictures) ids.push_back(id);
    return ids;
}

}  // namespace kv::res
