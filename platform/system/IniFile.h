#pragma once
// A small INI store: sections of "name=value" lines, kept in file order so a file edited by hand
// keeps its layout apart from the values that change. Values may hold any bytes: backslash,
// line breaks, tabs and NUL are written as escapes (\\ \n \r \t \0), and a blank at either end
// of a value as \s, so surrounding blanks of hand-written lines can be ignored when reading.
// Entries before the first [section] belong to the section "".

#include <optional>
#include <string>
#include <vector>

namespace kv {

class IniFile {
public:
    // Replaces the content by the text of `path`. False when the file cannot be read; the store is
    // then empty.
    bool Load(const std::string& path);
    // Writes the content to `path` atomically: on failure the old file stays as it was.
    bool Save(const std::string& path) const;

    void Parse(const std::string& text);
    std::string Serialise() const;

    std::optional<std::string> Get(const std::string& section, const std::string& name) const;
    // False (nothing changed) for a name that cannot be stored: empty, or holding '=', '[',
    // a line break or a blank at either end.
    bool Set(const std::string& section, const std::string& name, const std::string& value);

private:
    struct Line {
        std::string text;   // the line as read (comments, blank lines), or empty for an entry
        std::string name;   // entry name; empty for a non-entry line
        std::string value;  // unescaped value
    };
    struct Section {
        std::string name;
        std::vector<Line> lines;
    };
    Section* Find(const std::string& section);
    const Section* Find(const std::string& section) const;

    std::vector<Section> sections_;
};

}  // namespace kv
