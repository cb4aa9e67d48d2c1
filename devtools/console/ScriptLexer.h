// Splits one console line into words and double-quoted strings (with \n, \" and \\ escapes).
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct ScriptToken {
    std::string text;
    bool quoted = false;
};

struct LexedLine {
    std::vector<ScriptToken> tokens; // empty for blank and comment lines
    std::string error;               // non-empty: the line could not be read
};

LexedLine LexScriptLine(std::string_view line);
