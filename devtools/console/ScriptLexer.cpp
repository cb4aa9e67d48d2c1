// Console line lexing.
#include "devtools/console/ScriptLexer.h"

// Splits a console line into bare words and quoted strings, marking the quoted ones. A blank line
// or one starting with # yields no tokens and no error, while a # further on is ordinary text. An
// error returns at once, with the tokens read before it still in the result.
LexedLine LexScriptLine(std::string_view line) {
    LexedLine out;
    size_t i = 0;
    auto skipSpace = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    };
    skipSpace();
    if (i >= line.size() || line[i] == '#') return out;
    while (i < line.size()) {
        ScriptToken t;
        if (line[i] == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\') {
                    // A backslash as the last character leaves closed false, so the line is
                    // reported as an unterminated string.
                    if (i >= line.size()) break;
                    char e = line[i++];
                    if (e == 'n') t.text += '\n';
                    else if (e == '"' || e == '\\') t.text += e;
                    else {
                        out.error = std::string("unknown escape \\") + e + " in a string";
                        return out;
                    }
                } else {
                    t.text += c;
                }
            }
            if (!closed) {
                out.error = "unterminated string";
                return out;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') t.text += line[i++];
        }
        // An empty pair of quotes still gives a token, and "a"b gives two, as no space is required
        // after a closing quote.
        out.tokens.push_back(std::move(t));
        skipSpace();
    }
    return out;
}
