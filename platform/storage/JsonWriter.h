// Prints JSON with line breaks and four-space indentation. Every float is written in the shortest form
// that reads back as the same float, and always looks like a float ("3.0", "-0.0", "1e+30").
//
// Plain records write themselves through a static Describe listing their members in order:
//   struct Sample {
//       Vector3 position;
//       std::vector<int> marks;
//       template <class Fields> static void Describe(Fields& f) {
//           f.Field("position", &Sample::position);
//           f.Field("marks", &Sample::marks);
//       }
//   };
//   JsonWriter w; w.Write(sample); if (!w.error()) TextFile::Write(path, w.text());
// Members may be bool, integers, enumerations (as their number), float, std::string, Vector3 (an
// object with "x", "y", "z"), std::vector or std::array of those, and other described records.
// A record that declares `static constexpr bool kJsonOneLine = true;` is written on one line, with
// everything inside it: {"position": {"x": 1.0, "y": 2.0, "z": 3.0}, "turn": 0.5}. Long lists of
// small records stay readable and a third of the size.
#pragma once

#include "platform/engine/Math.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class JsonWriter {
public:
    JsonWriter() = default;
    ~JsonWriter();
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The next member's name; only inside an object, and each key takes one value.
    void Key(std::string_view key);

    void Value(bool v);
    void Value(int32_t v);
    void Value(int64_t v);
    // A NaN or an infinity has no JSON form: it is written as null and sets error().
    void Value(float v);
    // Escaped as JSON needs; text that is not valid UTF-8 is written as "" and sets error().
    void Value(std::string_view v);
    void Value(const char* v) { Value(std::string_view(v)); }
    void Null();

    // A value of any type Describe supports (see the banner).
    template <class T> void Write(const T& v);
    // Key(key) followed by Write(v).
    template <class T> void Field(std::string_view key, const T& v) {
        Key(key);
        Write(v);
    }

    // The text so far; a whole document once every object and array is closed.
    std::string_view text() const { return {data_, size_}; }
    // A copy of the text, and the writer starts again empty.
    std::string TakeText();
    // The first value that could not be written, if any: the text must not be used then.
    const std::optional<std::string>& error() const { return error_; }

private:
    template <class R> struct RecordFields {
        JsonWriter& writer;
        const R& record;
        template <class M> void Field(const char* name, M R::*member) {
            writer.Key(name);
            writer.Write(record.*member);
        }
    };

    void BeforeValue();
    void NewLine(bool afterSibling);
    char* Room(size_t bytes) {
        if (capacity_ - size_ < bytes) Grow(bytes);
        return data_ + size_;
    }
    void Grow(size_t bytes);
    void Append(std::string_view text);
    void WriteString(std::string_view s);
    void SetError(const std::string& what, std::string_view why);

    struct Open {
        bool isObject;
        size_t count; // values written into it so far
    };

    // A plain malloc'd buffer: growing it by realloc moves no bytes once it is large, and nothing
    // is zeroed first, which a std::string would do on every resize.
    char* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
    std::vector<Open> open_;
    size_t oneLine_ = 0; // how many one-line records are open: inside them no line breaks
    bool afterKey_ = false;
    size_t lastKeyAt_ = 0; // where the last key's quoted text starts, for error messages
    std::optional<std::string> error_;
};

template <class T> void JsonWriter::Write(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        Value(v);
    } else if constexpr (std::is_enum_v<T>) {
        Value(static_cast<int64_t>(v));
    } else if constexpr (std::is_integral_v<T>) {
        static_assert(sizeof(T) < 8 || std::is_signed_v<T>,
                      "unsigned 64-bit members do not fit a JSON integer here");
        Value(static_cast<int64_t>(v));
    } else if constexpr (std::is_same_v<T, float>) {
        Value(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        Value(std::string_view(v));
    } else if constexpr (std::is_same_v<T, Vector3>) {
        BeginObject();
        Field("x", v.x);
        Field("y", v.y);
        Field("z", v.z);
        EndObject();
    } else if constexpr (requires {
                             v.size();
                             v.begin();
                             typename T::value_type;
                         }) {
        BeginArray();
        for (const auto& element : v)
            Write(element);
        EndArray();
    } else if constexpr (requires(RecordFields<T> & f) { T::Describe(f); }) {
        BeginObject();
        constexpr bool oneLine = requires {
            requires T::kJsonOneLine;
        };
        if constexpr (oneLine) ++oneLine_;
        RecordFields<T> fields{*this, v};
        T::Describe(fields);
        EndObject();
        if constexpr (oneLine) --oneLine_;
    } else {
        static_assert(sizeof(T) == 0, "this type has no JSON form: give it a static Describe(Fields&)");
    }
}
