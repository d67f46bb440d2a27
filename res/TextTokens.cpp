/*
 * Splits resource text into lines and lines into tokens, and reads whole numbers. ReadStatements
 * feeds each non-empty line's tokens to a callback. It stops at the first error from tokenizing or
 * from the callback and prefixes that error with the 1-based line number.
 */
#include "res/TextTokens.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

namespace kv::res {

bool TextTokens::SplitLine(const std::string& line, std::vector<Token>& tokens, std::string& error) {
    tokens.clear();
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n) {
        const char c = line[i];
        // Carriage returns count as blanks, so CRLF line ends split the same as LF ones.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // A # outside quotes ends the line, even straight after a bare word; inside quotes it is
        // an ordinary character.
        if (c == '#') break;
        Token tok;
        if (c == '"') {
            tok.quoted = true;
            ++i;
            bool closed = false;
            while (i < n) {
                char ch = line[i++];
                if (ch == '"') {
                    closed = true;
                    break;
                }
                if (ch == '\\') {
                    // A backslash as the last character leaves closed false and is reported as an
                    // unterminated string.
                    if (i >= n) break;
                    const char e = line[i++];
                    switch (e) {
                        case 'n': ch = '\n'; break;
                        case 'r': ch = '\r'; break;
                        case 't': ch = '\t'; break;
                        case '"': ch = '"'; break;
                        case '\\': ch = '\\'; break;
                        default:
                            error = std::string("unknown escape \\") + e;
                            return false;
                    }
                }
                tok.text.push_back(ch);
            }
            if (!closed) {
                error = "unterminated string";
                return false;
            }
        } else {
            while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#') {
                tok.text.push_back(line[i++]);
            }
        }
        tokens.push_back(std::move(tok));
    }
    return true;
}

std::optional<int> TextTokens::ToInt(const std::string& text) {
    if (text.empty()) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // The whole token must be consumed: "12abc" leaves end at 'a' and fails. A long outside int's
    // range also fails, even when strtol itself did not overflow.
    if (errno != 0 || end == text.c_str() || *end != '\0' || v < INT_MIN || v > INT_MAX) {
        return std::nullopt;
    }
    return static_cast<int>(v);
}

std::optional<std::string> TextTokens::ReadStatements(const std::string& text, const Statement& statement) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    std::vector<Token> t;
    auto at = [&](const std::string& what) { return "line " + std::to_string(lineNo) + ": " + what; };
    while (std::getline(in, line)) {
        ++lineNo;
        std::string err;
        if (!SplitLine(line, t, err)) return at(err);
        // Blank and comment-only lines never reach the callback, so callbacks may read t[0].
        if (t.empty()) continue;
        if (const std::optional<std::string> error = statement(t)) return at(*error);
    }
    return std::nullopt;
}

}  // namespace kv::res
