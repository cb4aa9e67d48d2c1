// A plain recursive descent over the bytes, following RFC 8259 to the letter: no trailing commas,
// no leading zeros, no NaN, no comments, escapes and surrogate pairs checked.
#include "platform/storage/JsonGrammar.h"

#include <algorithm>
#include <cstdio>

namespace {
// Checks JSON text with one moving pointer, which each rule advances past what it accepts.
// Document covers a whole text, while Members covers a stretch of one object and can stop at a
// given value. AnyValue chooses the rule from the first byte, and Object and Array come back to it
// one level deeper, up to kMaxDepth. The first problem is stored in error_ and false travels up
// through the callers; no values are decoded or kept.
bool IsSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Gives -1 for a character that is not a hex digit, which the escape check relies on.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A run of the characters that can belong to a number or a word, so a complaint quotes "-Infinity"
// or "tru" whole.
bool IsTokenChar(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '+' || c == '-' ||
           c == '.' || c == '_';
}
} // namespace

void JsonGrammar::SkipSpace(const char*& p) const {
    while (p < end_ && IsSpace(*p))
        ++p;
}

std::string JsonGrammar::Found(const char* at) const {
    if (at >= end_) return "the end of the text";
    if (*at == '"') return "a string";
    const char* e = at;
    // Quotes at most 24 characters, so a long run cannot flood the message.
    while (e < end_ && e - at < 24 && IsTokenChar(*e))
        ++e;
    if (e == at) {
        auto byte = static_cast<unsigned char>(*at);
        if (byte < 0x20) {
            char hex[24];
            std::snprintf(hex, sizeof hex, "the control byte 0x%02X", byte);
            return hex;
        }
        // one character, whole if it is a multi-byte UTF-8 sequence
        e = at + 1;
        // Bytes of the form 10xxxxxx continue a character: for C3 A9, A9 & C0 is 80, so both bytes
        // are quoted.
        while (e < end_ && (static_cast<unsigned char>(*e) & 0xC0) == 0x80)
            ++e;
    }
    // A run of exactly 24 characters is complete and gets no dots; only a longer one does.
    bool cut = e - at == 24 && e < end_ && IsTokenChar(*e);
    return "'" + std::string(at, e) + (cut ? "...'" : "'");
}

// Keeps the first error, the one nearest the cause, and returns false in both cases so that a rule
// can end with `return Fail(...)`.
bool JsonGrammar::Fail(const char* at, const std::string& expected) {
    if (error_) return false;
    std::string found = Found(at);
    error_ = Error{at, found, "expected " + expected + ", found " + found};
    return false;
}

bool JsonGrammar::FailWith(const char* at, std::string what, std::string found) {
    if (!error_) error_ = Error{at, std::move(found), std::move(what)};
    return false;
}

bool JsonGrammar::Document() {
    const char* p = begin_;
    if (!Value(p)) return false;
    SkipSpace(p);
    // Only white space may follow the top value: "{} 1" fails at the 1.
    if (p < end_) return Fail(p, "the end of the text after the top value");
    return true;
}

bool JsonGrammar::Value(const char*& p) {
    SkipSpace(p);
    return AnyValue(p, 0);
}

// From memberValue the value at `p` is read first, after which the walk goes on as from
// afterValue. A null `stop` means the walk runs to the object's closing brace.
bool JsonGrammar::Members(const char* p, From from, const char* stop) {
    if (from == From::memberValue) {
        SkipSpace(p);
        if (!AnyValue(p, 0)) return false;
    }
    return MemberList(p, 0, from != From::firstMember, stop);
}

// `depth` counts the containers already open around this value, so only '{' and '[' raise it.
bool JsonGrammar::AnyValue(const char*& p, int depth) {
    if (p >= end_) return Fail(p, "a value");
    switch (*p) {
    case '{':
        return Object(p, depth + 1);
    case '[':
        return Array(p, depth + 1);
    case '"':
        return String(p);
    case 't':
    case 'f':
    case 'n':
        return Word(p);
    default:
        if (*p == '-' || IsDigit(*p)) return Number(p);
        return Fail(p, "a value");
    }
}

bool JsonGrammar::Object(const char*& p, int depth) {
    // Tested before the brace is stepped over, so the error points at the container that is one
    // too deep. The limit also bounds the recursion.
    if (depth > kMaxDepth)
        return FailWith(p, "objects and arrays nested more than " + std::to_string(kMaxDepth) + " deep");
    ++p; // '{'
    return MemberList(p, depth, false, nullptr);
}

// Leaves `p` past the closing character on closed, and at the next item's first byte on more. It
// does not accept a closer after a comma, so in "[1,]" the caller asks for a value at ']' and
// fails.
JsonGrammar::Next JsonGrammar::AfterItem(const char*& p, char close, const char* expected) {
    SkipSpace(p);
    if (p < end_ && *p == close) {
        ++p;
        return Next::closed;
    }
    if (p >= end_ || *p != ',') {
        Fail(p, expected);
        return Next::failed;
    }
    ++p;
    SkipSpace(p);
    return Next::more;
}

bool JsonGrammar::MemberList(const char*& p, int depth, bool afterValue, const char* stop) {
    const char* expected = "',' or '}' after a member";
    Next next = Next::more;
    if (afterValue) {
        next = AfterItem(p, '}', expected);
    } else {
        SkipSpace(p);
        // The only place where an object may close without a comma or value before it; after a
        // comma the loop insists on a name.
        if (p < end_ && *p == '}') {
            ++p;
            return true;
        }
    }
    while (next == Next::more) {
        if (p >= end_ || *p != '"') return Fail(p, "a member name in double quotes");
        if (!String(p)) return false;
        SkipSpace(p);
        if (p >= end_ || *p != ':') return Fail(p, "':' after the member name");
        ++p;
        SkipSpace(p);
        // Ends before the value is read, as the caller wants only what lies ahead of it checked.
        // Nested objects get a null `stop`, so only a value of this object can match.
        if (p == stop) return true;
        if (!AnyValue(p, depth)) return false;
        next = AfterItem(p, '}', expected);
    }
    return next == Next::closed;
}

bool JsonGrammar::Array(const char*& p, int depth) {
    if (depth > kMaxDepth)
        return FailWith(p, "objects and arrays nested more than " + std::to_string(kMaxDepth) + " deep");
    ++p; // '['
    SkipSpace(p);
    if (p < end_ && *p == ']') {
        ++p;
        return true;
    }
    Next next = Next::more;
    while (next == Next::more) {
        if (!AnyValue(p, depth)) return false;
        next = AfterItem(p, ']', "',' or ']' after an element");
    }
    return next == Next::closed;
}

bool JsonGrammar::String(const char*& p) {
    // The opening quote is remembered so that an unclosed string is reported where it starts, not
    // at the end of the text.
    const char* open = p++;
    while (p < end_) {
        auto c = static_cast<unsigned char>(*p);
        if (c == '"') {
            ++p;
            return true;
        }
        if (c < 0x20) {
            char what[64];
            std::snprintf(what, sizeof what, "a string holds the control byte 0x%02X unescaped", c);
            return FailWith(p, what);
        }
        if (c != '\\') {
            ++p;
            continue;
        }
        const char* escape = p;
        // A backslash as the last byte has nothing to escape, so this ends as an unclosed string.
        if (p + 1 >= end_) break;
        char kind = p[1];
        if (kind != 'u') {
            if (kind != '"' && kind != '\\' && kind != '/' && kind != 'b' && kind != 'f' && kind != 'n' &&
                kind != 'r' && kind != 't') {
                const char* e = escape + 2; // the escaped character whole, when it takes several bytes
                while (e < end_ && (static_cast<unsigned char>(*e) & 0xC0) == 0x80)
                    ++e;
                return FailWith(escape, "a string holds the unknown escape '" + std::string(escape, e) + "'");
            }
            p += 2;
            continue;
        }
        auto unit = [&](const char* at) {
            int v = 0;
            for (int i = 2; i < 6; ++i) {
                int h = at + i < end_ ? HexValue(at[i]) : -1;
                if (h < 0) return -1;
                v = v * 16 + h;
            }
            return v;
        };
        int first = unit(p);
        if (first < 0)
            return FailWith(escape, "a string holds the malformed escape '" +
                                        std::string(escape, std::min<size_t>(6, end_ - escape)) + "'");
        p += 6;
        // A low surrogate is valid only as the second half of a pair, which is consumed below, so
        // meeting one here is an error.
        if (first >= 0xDC00 && first <= 0xDFFF)
            return FailWith(escape, "a string holds the lone surrogate '" + std::string(escape, 6) + "'");
        if (first >= 0xD800 && first <= 0xDBFF) {
            int second = p + 1 < end_ && p[0] == '\\' && p[1] == 'u' ? unit(p) : -1;
            if (second < 0xDC00 || second > 0xDFFF)
                return FailWith(escape, "a string holds the lone surrogate '" + std::string(escape, 6) + "'");
            p += 6;
        }
    }
    return FailWith(open, "a string is not closed");
}

bool JsonGrammar::Number(const char*& p) {
    const char* start = p;
    // `q` looks ahead while `p` stays at the start until the whole number is accepted.
    const char* q = p;
    if (q < end_ && *q == '-') ++q;
    bool ok = q < end_ && IsDigit(*q);
    // A leading zero stands alone: in "01" `q` stops at the 1, which the final test then rejects
    // as a leftover token character.
    if (ok && *q == '0') {
        ++q;
    } else {
        while (q < end_ && IsDigit(*q))
            ++q;
    }
    if (ok && q < end_ && *q == '.') {
        ++q;
        ok = q < end_ && IsDigit(*q);
        while (q < end_ && IsDigit(*q))
            ++q;
    }
    if (ok && q < end_ && (*q == 'e' || *q == 'E')) {
        ++q;
        if (q < end_ && (*q == '+' || *q == '-')) ++q;
        ok = q < end_ && IsDigit(*q);
        while (q < end_ && IsDigit(*q))
            ++q;
    }
    // "01", "1.", "-Infinity", "1e5x": the whole run must be the number
    if (!ok || (q < end_ && IsTokenChar(*q)))
        return FailWith(start, "a malformed number " + Found(start), Found(start));
    p = q;
    return true;
}

bool JsonGrammar::Word(const char*& p) {
    const char* e = p;
    // Takes the whole run before comparing, so "nullx" is refused rather than read as null with an
    // x left over.
    while (e < end_ && IsTokenChar(*e))
        ++e;
    std::string_view word(p, static_cast<size_t>(e - p));
    if (word != "true" && word != "false" && word != "null") return Fail(p, "a value");
    p = e;
    return true;
}
