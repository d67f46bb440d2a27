#pragma once
// The tokenizer shared by the dialog and menu resource formats: words, numbers and quoted
// strings separated by blanks, '#' to the end of the line is a comment.

#include <functional>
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

    // Answers one statement (never an empty token list) with nothing, or with what is wrong.
    using Statement = std::function<std::optional<std::string>(const std::vector<Token>& tokens)>;
    // Splits the text line by line and hands every line that holds tokens to `statement`. The
    // first error, the tokenizer's or the statement's, ends the reading: "line N: what".
    static std::optional<std::string> ReadStatements(const std::string& text, const Statement& statement);
};

}  // namespace kv::res
