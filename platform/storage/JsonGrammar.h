// JSON's grammar checked byte by byte, for the stretches of text that the fast parser steps over
// without reading (members a record does not know, the rest of a value left half read) and for
// finding exactly where and what the damage is once the parser has refused a text. UTF-8 is not
// checked here: the parser checks the whole text for it before anything else.
#pragma once

#include <optional>
#include <string>

class JsonGrammar {
public:
    struct Error {
        const char* at = nullptr; // where the damage starts
        std::string found;        // the token that stands there, quoted ("'tru'", "','", "the end of the
                                  // text"); empty when the damage is inside a string
        std::string what;         // the whole complaint: "expected a value, found 'tru'"
    };

    // Nesting deeper than this is refused, as the parser refuses it.
    static constexpr int kMaxDepth = 1024;

    // `end` is the end of the whole text; nothing is read past it.
    JsonGrammar(const char* begin, const char* end) : begin_(begin), end_(end) {}

    // The whole text: one value with only white space around it.
    bool Document();
    // One value at `p` (white space before it allowed); `p` is left just after it.
    bool Value(const char*& p);

    // Where an object's member list is entered.
    enum class From {
        memberValue, // at a member's value: check it, then the members after it
        afterValue,  // after a member's value: a ',' and more members, or the closing brace
        firstMember, // just inside the opening brace
    };
    // The rest of an object's members from `p`, through its closing brace, or up to the member whose
    // value starts at `stop` (that value itself is left unchecked).
    bool Members(const char* p, From from, const char* stop = nullptr);

    const std::optional<Error>& error() const { return error_; }

private:
    bool Object(const char*& p, int depth);
    bool Array(const char*& p, int depth);
    bool AnyValue(const char*& p, int depth);
    bool String(const char*& p);
    bool Number(const char*& p);
    bool Word(const char*& p);
    enum class Next { more, closed, failed };
    // After a member or an element: the closing `close`, or a ',' with more to come.
    Next AfterItem(const char*& p, char close, const char* expected);
    // The member loop shared by Object and Members; `p` stands after a '{' or a member's value.
    bool MemberList(const char*& p, int depth, bool afterValue, const char* stop);
    void SkipSpace(const char*& p) const;
    bool Fail(const char* at, const std::string& expected);
    bool FailWith(const char* at, std::string what, std::string found = "");
    std::string Found(const char* at) const;

    const char* begin_;
    const char* end_;
    std::optional<Error> error_;
};
