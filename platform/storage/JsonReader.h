// Reads one JSON text (a file, a resource) through the views of JsonValue.h. Nothing is thrown: the
// first error is kept as a value whose message names the source and the line and column.
//
//   std::optional<std::string> text = Resources::LoadText("VechicleRecordingData/dev/Level_3");
//   VehicleDataRecord record;
//   if (text) if (auto error = JsonReader(std::move(*text), "Level_3").Read(record))
//   Log::Warning(error->message);
#pragma once

#include "platform/storage/JsonValue.h"

#include <memory>
#include <optional>
#include <string>

struct JsonError {
    std::string message; // "<source>:<line>:<column>: <what went wrong>"
    int line = 0;        // from 1
    int column = 0;      // from 1, in bytes
};

class JsonReader {
public:
    // Takes over the text (TextFile::Read and Resources::LoadText leave room for the parser's padding,
    // so it is not copied). `source` names the text in messages, usually its path.
    JsonReader(std::string text, std::string source);
    ~JsonReader();
    JsonReader(const JsonReader&) = delete;
    JsonReader& operator=(const JsonReader&) = delete;

    // The top value; ask for it once.
    JsonValue Root();
    // Steps over whatever of the top value was not read, checks that nothing follows it, and returns
    // the first error met, if any.
    std::optional<JsonError> Finish();
    bool failed() const { return error_.has_value(); }

    // Reads the whole text as one T. `out` is replaced only when the text was read without an error.
    template <class T> std::optional<JsonError> Read(T& out);

private:
    friend class JsonValue;
    friend class JsonObject;
    friend class JsonArray;
    struct Impl;

    // Keeps the first error; `at` points into the text, or is null for "where the parser stands".
    void Fail(const char* at, std::string_view what);
    void FailCode(int code, const char* at, std::string_view context);
    void FailMissing(const char* object, std::string_view key);

    std::unique_ptr<Impl> impl_;
    std::string source_;
    std::optional<JsonError> error_;
};

template <class T> std::optional<JsonError> JsonReader::Read(T& out) {
    T value{};
    Root().Read(value);
    if (std::optional<JsonError> error = Finish()) return error;
    out = std::move(value);
    return std::nullopt;
}
