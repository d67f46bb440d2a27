#pragma once
// The tokenizer shared by the dialog and menu resource formats: words, numbers and quoted
// strings separated by blanks, '#' to the end of the line is a comment.

#include <optional>
#include <string>
#include <vector>

namespace kv::res {

struct Token {
    std::string text;
    bool quoted = false;
};

class TextTokens {
public:
    // Splits one line; false (with `error` set) on an unterminated string or a bad escape.
    static bool SplitLine(const std::string& line, std::vector<Token>& tokens, std::string& error);
    // A whole decimal integer (optionally negative), nothing else.
    static std::optional<int> ToInt(const std::string& text);
};

}  // namespace kv::res
