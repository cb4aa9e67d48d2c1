// The parser state behind JsonReader and its views. Internal to platform/storage: it includes
// simdjson, which game code never sees.
#pragma once

#include "platform/storage/JsonGrammar.h"
#include "platform/storage/JsonReader.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include <simdjson.h>

namespace od = simdjson::ondemand;

struct JsonReader::Impl {
    std::string text; // the JSON followed by SIMDJSON_PADDING zero bytes
    size_t length = 0;
    std::unique_ptr<od::parser> parser; // lent by the thread's spare, handed back in ~Impl
    od::document document;
    bool rootTaken = false;
    // The top object or array once it has been opened, so Finish can step over its rest.
    std::optional<od::object> rootObject;
    std::optional<od::array> rootArray;
    int rootDepth = 0; // the top object's member depth (see Skip), 0 when it has no members
    // Per member depth, the start of the value that the object at that depth handed out last. Only
    // one object is being read at each depth at a time, so copies of a JsonObject share this.
    std::vector<const char*> pending;

    // Where the text that the parser steps over next in an object begins. The parser's depth tells
    // how far the reading got: at the object's member depth the last value was read whole, deeper
    // it was left half read (or not read at all), shallower the object has been walked to its end.
    struct Skip {
        const char* from = nullptr; // nothing to check when null
        JsonGrammar::From mode = JsonGrammar::From::afterValue;
    };

    Impl();
    ~Impl();
    const char* begin() const { return text.data(); }
    const char* end() const { return text.data() + length; }
    const char*& PendingAt(int depth) {
        // the parser refuses nesting deeper than its maximum depth, for which the list is sized
        return pending[std::min(static_cast<size_t>(depth), pending.size() - 1)];
    }
    Skip SkipFrom(int memberDepth) {
        Skip skip;
        if (memberDepth <= 0) return skip;
        int depth = document.current_depth();
        if (depth > memberDepth) {
            skip.from = PendingAt(memberDepth);
            skip.mode = JsonGrammar::From::memberValue;
        } else if (depth == memberDepth && document.current_location().get(skip.from) == simdjson::SUCCESS) {
            // just inside the brace the parser stands at the first key, otherwise at a ',' or the '}'
            skip.mode = *skip.from == '"' ? JsonGrammar::From::firstMember : JsonGrammar::From::afterValue;
        }
        return skip;
    }
    // Checks with the grammar what the parser steps over from `skip` to the member whose value
    // starts at `stop` (or to the object's end when null); a damaged stretch fails `reader`.
    // `key` is the member wanted: the common case, where it is the very next one, is seen at once.
    bool CheckSkip(JsonReader& reader, const Skip& skip, const char* stop, std::string_view key = {}) {
        return !skip.from || NothingSkipped(skip, stop, key) || CheckSkipSlowly(reader, skip, stop);
    }
    void FailGrammar(JsonReader& reader, const JsonGrammar::Error& e);

private:
    static bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
    // Indented text has long runs of spaces: eight at a time. The text is followed by zero bytes,
    // so neither this nor the look ahead below reads past the buffer.
    static const char* SkipSpace(const char* p) {
        for (uint64_t word;; p += 8) {
            std::memcpy(&word, p, 8);
            if (word != 0x2020202020202020u) break;
        }
        while (IsSpace(*p))
            ++p;
        return p;
    }
    // The wanted member next, or the object's end when none is wanted: the parser itself checks
    // the comma, name and colon (or the brace) that stand there, and there is no value in between.
    bool NothingSkipped(const Skip& skip, const char* stop, std::string_view key) const {
        if (skip.mode == JsonGrammar::From::memberValue) return false;
        const char* p = SkipSpace(skip.from);
        if (!stop) return skip.mode == JsonGrammar::From::afterValue && *p == '}';
        if (skip.mode == JsonGrammar::From::afterValue) {
            if (*p != ',') return false;
            p = SkipSpace(p + 1);
        }
        if (*p != '"' || static_cast<size_t>(end() - p) <= key.size() + 1) return false;
        ++p;
        for (char c : key) // names are short: a loop beats a call to memcmp
            if (*p++ != c) return false;
        if (*p++ != '"') return false;
        p = SkipSpace(p);
        if (*p != ':') return false;
        return SkipSpace(p + 1) == stop;
    }
    bool CheckSkipSlowly(JsonReader& reader, const Skip& skip, const char* stop);
};

// The member name written before a value (`"x": 1.5`) as a message prefix, or empty for an element.
std::string KeyBefore(const char* begin, const char* value);

// Moves the parser from the last member read to the object's end; it checks the commas and keys on
// the way but not the values it steps over (CheckSkip does that first). A key holding a raw control
// character cannot occur in valid JSON, so the search never stops early.
inline simdjson::error_code CheckRest(od::object& object) {
    od::value never;
    simdjson::error_code code = object.find_field("\x01").get(never);
    return code == simdjson::NO_SUCH_FIELD ? simdjson::SUCCESS : code;
}

// The views keep simdjson's small iterator objects in raw storage of this size.
template <class T> T& Held(unsigned char (&raw)[24]) {
    static_assert(sizeof(T) <= 24 && alignof(T) <= 8 && std::is_trivially_copyable_v<T>,
                  "simdjson's iterators no longer fit the views' storage");
    return *std::launder(reinterpret_cast<T*>(raw));
}

template <class T> const T& Held(const unsigned char (&raw)[24]) {
    return *std::launder(reinterpret_cast<const T*>(raw));
}

template <class T> void Hold(unsigned char (&raw)[24], const T& value) {
    static_assert(sizeof(T) <= 24 && alignof(T) <= 8 && std::is_trivially_copyable_v<T>,
                  "simdjson's iterators no longer fit the views' storage");
    new (raw) T(value);
}
