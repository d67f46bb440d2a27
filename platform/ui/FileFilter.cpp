/*
 * Splits the dialog filter text on '|' into description and pattern pairs, and each pattern field
 * on ';', then rebuilds the name filters from those entries. The path helpers take everything
 * after the last '/' or '\\' as the name, and the text after its last dot as the extension unless
 * that dot leads the name. ApplyDefaultExtension uses FileExtension and FileName to decide whether
 * a name still lacks an extension.
 */
#include "platform/ui/FileFilter.h"

namespace kv {

namespace {

// Keeps empty pieces: "a||" gives "a", "", "", so Parse can see the terminating empty fields.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur.push_back(c);
        }
    }
    parts.push_back(cur);
    return parts;
}

// Strips spaces only, not tabs; input of nothing but spaces gives an empty string.
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

std::size_t NameStart(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? 0 : slash + 1;
}

}  // namespace

std::vector<FileFilterEntry> FileFilter::Parse(const std::string& filter) {
    std::vector<FileFilterEntry> entries;
    // The text ends with "||"; an empty description or pattern ends the list.
    const std::vector<std::string> parts = Split(filter, '|');
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        // For example, "wav (*.wav)|*.wav||" splits into "wav (*.wav)", "*.wav", "", "": the first
        // pair is kept and the empty pair ends the list; an odd piece left over is ignored.
        if (parts[i].empty() || parts[i + 1].empty()) break;
        FileFilterEntry e;
        e.description = parts[i];
        for (const std::string& p : Split(parts[i + 1], ';')) {
            const std::string t = Trim(p);
            if (!t.empty()) e.patterns.push_back(t);
        }
        // A pair whose patterns are all blank is skipped, but later pairs are still read.
        if (!e.patterns.empty()) entries.push_back(std::move(e));
    }
    return entries;
}

std::vector<std::string> FileFilter::NameFilters(const std::string& filter) {
    std::vector<std::string> out;
    for (const FileFilterEntry& e : Parse(filter)) {
        std::string joined;
        for (const std::string& p : e.patterns) joined += (joined.empty() ? "" : " ") + p;
        const std::string tail = "(" + joined + ")";
        const std::string d = Trim(e.description);
        // With patterns *.a and *.b the tail is "(*.a *.b)"; a description already ending in it is
        // not given a second copy.
        if (d.size() >= tail.size() && d.compare(d.size() - tail.size(), tail.size(), tail) == 0) {
            out.push_back(d);
        } else {
            out.push_back(d + " " + tail);
        }
    }
    return out;
}

std::string FileFilter::ApplyDefaultExtension(const std::string& path, const std::string& defaultExt) {
    if (path.empty() || defaultExt.empty() || !FileExtension(path).empty()) return path;
    const std::string name = FileName(path);
    if (name.empty()) return path;
    const std::string ext = defaultExt.front() == '.' ? defaultExt : "." + defaultExt;
    // A default extension of just "." gives ext ".", which is too short to append.
    if (ext.size() < 2) return path;
    // "take." has an empty extension that the user typed on purpose: keep it as it is.
    if (name.back() == '.') return path;
    return path + ext;
}

std::string FileFilter::FileName(const std::string& path) { return path.substr(NameStart(path)); }

std::string FileFilter::FileTitle(const std::string& path) {
    const std::string name = FileName(path);
    const auto dot = name.find_last_of('.');
    // A dot at index 0 (".profile") counts as part of the name, so the title is the whole name and
    // the extension is empty.
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string FileFilter::FileExtension(const std::string& path) {
    const std::string name = FileName(path);
    const auto dot = name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot + 1);
}

}  // namespace kv
