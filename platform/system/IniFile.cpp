/*
 * Parses INI text into ordered sections of raw lines and entries, and writes them back in the same
 * order. Load reads at most 1 MiB through ReadFilePrefix and hands it to Parse, while Save
 * serialises and writes atomically. Get and Set find a section by a linear search on its name.
 * Values are unescaped on parse and escaped on serialise, so Get returns the bytes that Set
 * stored.
 */
#include "platform/system/IniFile.h"

#include "platform/system/FileStore.h"

namespace kv {

namespace {

// Settings files are a few hundred bytes; anything far larger is not ours.
constexpr std::size_t kMaxFileSize = 1 << 20;

// Strips blanks and tabs from both ends, but a carriage return only from the end: "\t a \r" gives
// "a".
std::string Trim(const std::string& s) {
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

std::string Escape(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\0': out += "\\0"; break;
        case ' ':
            // Only a blank at either end becomes \s, because Parse trims those and inner blanks
            // survive the trim as written. For example, " a b " is written as "\sa b\s".
            out += (i == 0 || i + 1 == value.size()) ? "\\s" : " ";
            break;
        default: out += c;
        }
    }
    return out;
}

std::string Unescape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A lone backslash at the very end of the text is kept as a plain character.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        switch (text[++i]) {
        case '\\': out += '\\'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case '0': out += '\0'; break;
        case 's': out += ' '; break;
        default:  // not one of ours: keep it as written
            out += '\\';
            out += text[i];
        }
    }
    return out;
}

// A name must read back unchanged. A blank at either end would be trimmed, '=' would split the
// line, '[' could make it read as a section header, and a leading ';' or '#' would turn it into a
// comment.
bool StorableName(const std::string& name) {
    if (name.empty() || name != Trim(name)) return false;
    return name.find_first_of("=[\n\r") == std::string::npos && name[0] != ';' && name[0] != '#';
}

}  // namespace

bool IniFile::Load(const std::string& path) {
    sections_.clear();
    std::string text;
    if (!ReadFilePrefix(path, kMaxFileSize, text)) return false;
    Parse(text);
    return true;
}

bool IniFile::Save(const std::string& path) const { return WriteFileAtomically(path, Serialise()); }

void IniFile::Parse(const std::string& text) {
    sections_.clear();
    // The unnamed section always sits at index 0, so `current` starts valid and Serialise can
    // leave out its header.
    sections_.push_back({"", {}});
    std::size_t current = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string raw = text.substr(pos, end - pos);
        // For a last line without a newline, end + 1 passes the text's size and the loop ends.
        pos = end + 1;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();

        const std::string t = Trim(raw);
        if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
            // A section named twice continues where it was first opened.
            const std::string name = Trim(t.substr(1, t.size() - 2));
            current = 0;
            while (current < sections_.size() && sections_[current].name != name) ++current;
            if (current == sections_.size()) sections_.push_back({name, {}});
            continue;
        }
        const auto eq = t.find('=');
        // Comments, blank lines, lines without '=' and lines starting with '=' are kept verbatim
        // as text lines, so Serialise writes them back as they were.
        if (t.empty() || t[0] == ';' || t[0] == '#' || eq == std::string::npos || eq == 0) {
            sections_[current].lines.push_back({raw, {}, {}});
            continue;
        }
        const std::string name = Trim(t.substr(0, eq));
        const std::string value = Unescape(Trim(t.substr(eq + 1)));
        // A name given twice: the later line wins, as a reader going top to bottom would expect.
        Section& sec = sections_[current];
        bool replaced = false;
        for (Line& l : sec.lines) {
            // A second entry with the same name is never appended, so at most one line matches
            // here.
            if (!l.name.empty() && l.name == name) {
                l.value = value;
                replaced = true;
            }
        }
        if (!replaced) sec.lines.push_back({{}, name, value});
    }
}

std::string IniFile::Serialise() const {
    std::string out;
    for (const Section& sec : sections_) {
        // The leading unnamed section gets no header, so text written before the first [section]
        // reads back into it.
        if (!sec.name.empty() || &sec != &sections_.front()) out += "[" + sec.name + "]\n";
        for (const Line& l : sec.lines) {
            if (l.name.empty()) {
                out += l.text + "\n";
            } else {
                out += l.name + "=" + Escape(l.value) + "\n";
            }
        }
    }
    return out;
}

IniFile::Section* IniFile::Find(const std::string& section) {
    for (Section& s : sections_) {
        if (s.name == section) return &s;
    }
    return nullptr;
}

const IniFile::Section* IniFile::Find(const std::string& section) const {
    for (const Section& s : sections_) {
        if (s.name == section) return &s;
    }
    return nullptr;
}

std::optional<std::string> IniFile::Get(const std::string& section, const std::string& name) const {
    const Section* s = Find(section);
    if (s == nullptr) return std::nullopt;
    for (const Line& l : s->lines) {
        if (!l.name.empty() && l.name == name) return l.value;
    }
    return std::nullopt;
}

bool IniFile::Set(const std::string& section, const std::string& name, const std::string& value) {
    if (!StorableName(name) || section.find_first_of("]\n\r") != std::string::npos) return false;
    // After a failed Load the store is empty. The unnamed section is put back first so that it
    // stays at index 0.
    if (sections_.empty()) sections_.push_back({"", {}});
    Section* s = Find(section);
    if (s == nullptr) {
        sections_.push_back({section, {}});
        s = &sections_.back();
    }
    for (Line& l : s->lines) {
        if (!l.name.empty() && l.name == name) {
            l.value = value;
            return true;
        }
    }
    // Keep new entries ahead of the blank lines that close a section.
    auto at = s->lines.end();
    // For example, with the lines "a=1", "" and "", the new entry goes after "a=1", so the blank
    // lines still stand before the next header.
    while (at != s->lines.begin() && std::prev(at)->name.empty() && Trim(std::prev(at)->text).empty()) {
        --at;
    }
    s->lines.insert(at, {{}, name, value});
    return true;
}

}  // namespace kv
