#pragma once
// The file-type filter text of the file dialogs, "desc|pattern|desc|pattern||", and the small
// path rules around them. Qt-free so the rules are tested on their own.

#include <string>
#include <vector>

namespace kv {

struct FileFilterEntry {
    std::string description;            // "wav files (*.wav)"
    std::vector<std::string> patterns;  // "*.wav"; several when the text lists "*.a;*.b"
};

class FileFilter {
public:
    static std::vector<FileFilterEntry> Parse(const std::string& filter);
    // One name filter per entry in the form file choosers take: "desc (p1 p2)"; a description
    // that already ends with its patterns in parentheses is kept as it is.
    static std::vector<std::string> NameFilters(const std::string& filter);
    // Appends the default extension when the file name has none ("take" + ".wav"); an
    // extension given without its dot gets one.
    static std::string ApplyDefaultExtension(const std::string& path, const std::string& defaultExt);
    // "C:/a/b/name.ext" → "name"; name without folder and extension.
    static std::string FileTitle(const std::string& path);
    // "name.ext"
    static std::string FileName(const std::string& path);
    // "ext", without the dot
    static std::string FileExtension(const std::string& path);
};

}  // namespace kv
