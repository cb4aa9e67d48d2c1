// The parser state behind JsonReader and its views. Internal to platform/storage: it includes
// simdjson, which game code never sees.
#pragma once

#include "platform/storage/JsonReader.h"

#include <cstring>
#include <new>
#include <optional>
#include <string>

#include <simdjson.h>

namespace od = simdjson::ondemand;

struct JsonReader::Impl {
    std::string text; // the JSON followed by SIMDJSON_PADDING zero bytes
    size_t length = 0;
    od::parser parser;
    od::document document;
    bool rootTaken = false;
    // The top object or array once the game has opened it, so Finish can step over its rest.
    std::optional<od::object> rootObject;
    std::optional<od::array> rootArray;

    const char* begin() const { return text.data(); }
    const char* end() const { return text.data() + length; }
};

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
