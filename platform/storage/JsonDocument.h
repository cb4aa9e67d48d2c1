// The parser state behind JsonReader and its views. Internal to platform/storage: it includes
// simdjson, which game code never sees.
#pragma once

#include "platform/storage/JsonReader.h"

#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>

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

    Impl();
    ~Impl();
    const char* begin() const { return text.data(); }
    const char* end() const { return text.data() + length; }
};

// Walks from the last member read to the object's end, checking the commas and keys on the way; a stray
// token after a member would otherwise go unnoticed. A key holding a raw control character cannot
// occur in valid JSON, so the search never stops early.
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
