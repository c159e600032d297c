/*
 * Turns the text of a resource script into dialog templates keyed by dialog id, in one pass with
 * one token of lookahead. The lexer cuts the text into tokens and drops blanks, comments and lines
 * that start with #. The parser holds the one token not yet used and fetches the next as soon as
 * it takes that one. There is no recovery: the first mistake throws, and no dialogs are returned.
 */
#include "platform/core/resource_script.h"

#include <cctype>
#include <cstdlib>
#include <stdexcept>

namespace platform::core {
namespace {

enum class TokenKind { Word, Number, String, Comma, Pipe, End };

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;
    long long number = 0;
    int line = 0;
};

// No token spans a line break, and the line count moves only while blanks and comments are skipped
// ahead of a token. So after next() the count is still the line of the token just returned, which
// lets the parser report its current token through fail().
class Lexer {
public:
    explicit Lexer(std::string_view text) : text(text) {}

    Token next()
    {
        skipSpaceAndComments();
        Token token;
        token.line = line;
        // At the end of the text the token keeps its default kind, End, and further calls give End
        // again.
        if (pos >= text.size()) {
            return token;
        }
        const char c = text[pos];
        if (c == ',') {
            ++pos;
            token.kind = TokenKind::Comma;
        } else if (c == '|') {
            ++pos;
            token.kind = TokenKind::Pipe;
        } else if (c == '"') {
            token.kind = TokenKind::String;
            token.text = readString();
        } else if (c == '-' || std::isdigit(static_cast<unsigned char>(c)) != 0) {
            token.kind = TokenKind::Number;
            token.number = readNumber();
        } else if (std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_') {
            token.kind = TokenKind::Word;
            while (pos < text.size()
                   && (std::isalnum(static_cast<unsigned char>(text[pos])) != 0 || text[pos] == '_')) {
                token.text += text[pos++];
            }
        } else {
            fail(std::string("unexpected character '") + c + "'");
        }
        return token;
    }

    [[noreturn]] void fail(const std::string& what) const { failAt(line, what); }

    [[noreturn]] static void failAt(int line, const std::string& what)
    {
        throw std::runtime_error("resource script, line " + std::to_string(line) + ": " + what);
    }

private:
    void skipSpaceAndComments()
    {
        // Leading blanks leave this flag set, so an indented # line is skipped too. After a token
        // on the same line it is false, and a # there fails as an unexpected character.
        bool atLineStart = pos == 0 || text[pos - 1] == '\n';
        while (pos < text.size()) {
            const char c = text[pos];
            if (c == '\n') {
                ++line;
                ++pos;
                atLineStart = true;
            } else if (std::isspace(static_cast<unsigned char>(c)) != 0) {
                ++pos;
            } else if (atLineStart && c == '#') {
                skipToLineEnd();
            } else if (text.substr(pos, 2) == "//") {
                skipToLineEnd();
            } else if (text.substr(pos, 2) == "/*") {
                const std::size_t end = text.find("*/", pos + 2);
                if (end == std::string_view::npos) {
                    fail("unterminated comment");
                }
                // The line count is raised only once the closing mark is found, so an unterminated
                // comment is reported at the line where it opens.
                for (std::size_t i = pos; i < end; ++i) {
                    line += text[i] == '\n' ? 1 : 0;
                }
                pos = end + 2;
            } else {
                return;
            }
        }
    }

    void skipToLineEnd()
    {
        // Stops on the line break without taking it, so that the caller's loop counts the line and
        // sets atLineStart again.
        while (pos < text.size() && text[pos] != '\n') {
            ++pos;
        }
    }

    std::string readString()
    {
        // On entry pos stands on the opening quote. The text "say ""hi""" gives say "hi", and a
        // backslash is kept as an ordinary character.
        std::string value;
        ++pos;
        for (;;) {
            if (pos >= text.size() || text[pos] == '\n') {
                fail("unterminated string");
            }
            const char c = text[pos++];
            if (c == '"') {
                // A doubled quote stands for one quote.
                if (pos < text.size() && text[pos] == '"') {
                    value += '"';
                    ++pos;
                    continue;
                }
                return value;
            }
            value += c;
        }
    }

    long long readNumber()
    {
        const std::size_t start = pos;
        if (text[pos] == '-') {
            ++pos;
        }
        // Letters are taken too, so that hexadecimal digits and a trailing L stay in one piece
        // with the number.
        while (pos < text.size() && std::isalnum(static_cast<unsigned char>(text[pos])) != 0) {
            ++pos;
        }
        std::string digits(text.substr(start, pos - start));
        if (!digits.empty() && (digits.back() == 'L' || digits.back() == 'l')) {
            digits.pop_back();
        }
        char* end = nullptr;
        // Base 0 lets the prefix choose: 0x10 is 16, 010 is 8. 0x50L has lost its L by now and
        // gives 80. For 12ab strtoll stops at the a, so end is short of the terminator and the
        // number is refused.
        const long long value = std::strtoll(digits.c_str(), &end, 0);
        if (digits.empty() || digits == "-" || *end != '\0') {
            fail("bad number '" + digits + "'");
        }
        return value;
    }

    std::string_view text;
    std::size_t pos = 0;
    int line = 1;
};

class Parser {
public:
    explicit Parser(std::string_view text) : lexer(text) { advance(); }

    std::map<int, DialogTemplate> parse()
    {
        std::map<int, DialogTemplate> dialogs;
        while (current.kind != TokenKind::End) {
            // Kept from before the dialog is parsed, so that a repeated id is reported at the
            // second dialog's first line and not where it ends.
            const int line = current.line;
            DialogTemplate dialog = parseDialog();
            const int id = dialog.id;
            if (!dialogs.emplace(id, std::move(dialog)).second) {
                Lexer::failAt(line, "dialog " + std::to_string(id) + " is defined twice");
            }
        }
        return dialogs;
    }

private:
    void advance() { current = lexer.next(); }

    bool isWord(const char* word) const
    {
        return current.kind == TokenKind::Word && current.text == word;
    }

    void expectWord(const char* word)
    {
        if (!isWord(word)) {
            lexer.fail(std::string("expected ") + word);
        }
        advance();
    }

    void expectComma()
    {
        if (current.kind != TokenKind::Comma) {
            lexer.fail("expected ','");
        }
        advance();
    }

    int number()
    {
        if (current.kind != TokenKind::Number) {
            lexer.fail("expected a number");
        }
        const long long value = current.number;
        advance();
        // flags() relies on this cast keeping the low 32 bits: 0x80000000 turns into a negative
        // int here and back into the same bits as a DWORD.
        return static_cast<int>(value);
    }

    // Numbers joined by '|'.
    DWORD flags()
    {
        // At least one number is required; 0x10 | 0x2 | 1 gives 0x13. Symbolic names are not
        // looked up, so a word such as WS_CHILD fails as not a number.
        DWORD value = static_cast<DWORD>(number());
        while (current.kind == TokenKind::Pipe) {
            advance();
            value |= static_cast<DWORD>(number());
        }
        return value;
    }

    std::string string()
    {
        if (current.kind != TokenKind::String) {
            lexer.fail("expected a quoted string");
        }
        std::string value = current.text;
        advance();
        return value;
    }

    DialogTemplate parseDialog()
    {
        DialogTemplate dialog;
        dialog.id = number();
        expectWord("DIALOGEX");
        dialog.x = number();
        expectComma();
        dialog.y = number();
        expectComma();
        dialog.width = number();
        expectComma();
        dialog.height = number();
        // Options may come in any order. A script that ends too early cannot keep this loop
        // running, since the End token is no option and parseDialogOption throws on it; in the
        // loop up to END, parseControl throws in the same way.
        while (!isWord("BEGIN")) {
            parseDialogOption(dialog);
        }
        advance();
        while (!isWord("END")) {
            dialog.controls.push_back(parseControl());
        }
        advance();
        return dialog;
    }

    void parseDialogOption(DialogTemplate& dialog)
    {
        if (isWord("STYLE")) {
            advance();
            dialog.style = flags();
        } else if (isWord("EXSTYLE")) {
            advance();
            dialog.exStyle = flags();
        } else if (isWord("CAPTION")) {
            advance();
            dialog.caption = string();
        } else if (isWord("FONT")) {
            advance();
            dialog.fontPointSize = number();
            expectComma();
            dialog.fontFace = string();
            // Weight, italic and charset come together or not at all: after this comma all three
            // are required.
            if (current.kind == TokenKind::Comma) {
                advance();
                dialog.fontWeight = number();
                expectComma();
                dialog.fontItalic = number();
                expectComma();
                dialog.fontCharset = number();
            }
        } else {
            lexer.fail("expected STYLE, EXSTYLE, CAPTION, FONT or BEGIN");
        }
    }

    ControlTemplate parseControl()
    {
        expectWord("CONTROL");
        ControlTemplate control;
        control.text = string();
        expectComma();
        control.id = number();
        expectComma();
        control.className = string();
        expectComma();
        control.style = flags();
        expectComma();
        control.x = number();
        expectComma();
        control.y = number();
        expectComma();
        control.width = number();
        expectComma();
        control.height = number();
        if (current.kind == TokenKind::Comma) {
            advance();
            control.exStyle = flags();
        }
        return control;
    }

    Lexer lexer;
    Token current;
};

} // namespace

std::map<int, DialogTemplate> parseResourceScript(std::string_view script)
{
    // The parser only views the script's characters, which is enough as it is gone when this
    // returns; the templates hold their own copies of the strings.
    return Parser(script).parse();
}

} // namespace platform::core
