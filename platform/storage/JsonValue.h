// Views into a JSON text being read by JsonReader: a value, an object and an array, each with typed
// getters. The reader streams through the text, so finish reading one member before asking its object
// for the next; members may be asked for in any order, but one asked for before the member last read
// costs a second pass over the object. The first error stops the reading: from then on every getter
// answers a default, every array looks empty, and JsonReader::Finish reports the error.
//
// Plain records read themselves through the same static Describe as JsonWriter's:
//   Sample s; std::optional<JsonError> e = JsonReader(std::move(text), path).Read(s);
// A record whose members stand in the order Describe names them (as JsonWriter writes them) is read
// in one walk; members in another order are read as well, at the cost of a second pass.
#pragma once

#include "platform/engine/Math.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class JsonReader;
class JsonObject;
class JsonArray;

class JsonValue {
public:
    JsonValue() = default;

    // False for a member that Find did not find, and for every value once an error has been met.
    explicit operator bool() const;

    // true, consuming the value, when it is null.
    bool IsNull();
    bool GetBool();
    // Any JSON number that lies within float range, rounded to the nearest float.
    float GetFloat();
    int32_t GetInt() { return static_cast<int32_t>(GetInteger(INT32_MIN, INT32_MAX)); }
    // An integer (no fraction, no exponent) within min ... max.
    int64_t GetInteger(int64_t min, int64_t max);
    std::string GetString();
    // An object with number members "x", "y" and "z".
    Vector3 GetVector3();
    JsonObject GetObject();
    JsonArray GetArray();

    // Steps over the value unread; its text is still checked.
    void Skip();

    // Reads a value of any type JsonWriter::Write supports into `out`.
    template <class T> void Read(T& out);

    // Stops the reading with an error at this value's position, for checks of the caller's own.
    void Fail(std::string_view what);

private:
    friend class JsonReader;
    friend class JsonObject;
    friend class JsonArray;
    enum class Kind : uint8_t { Absent, Root, Element };

    template <class R> struct RecordFields;
    template <class R> struct InOrderFields;
    template <class R> struct MemberNames;

    bool Usable() const;
    // Where the value starts in the text.
    const char* Start();
    // Records a failed getter: `expected` names what the getter wanted ("a number").
    void FailRead(int code, const char* expected);
    float NarrowToFloat(double d);
    template <class T, class Get> bool Take(T& out, const char* expected, Get get);

    alignas(8) unsigned char raw_[24] = {}; // the parser's value, opaque here
    JsonReader* reader_ = nullptr;
    Kind kind_ = Kind::Absent;
};

class JsonObject {
public:
    JsonObject() = default;

    // The member `key`; a missing member is an error.
    JsonValue Field(std::string_view key);
    // The member `key`, or an absent value (and no error) when there is none.
    JsonValue Find(std::string_view key);
    // Checks the object's remaining members up to its end, stepping over their values, so a stray
    // token is an error. Call it after the last member wanted.
    void Finish();
    // For hand-written files: an error at the first member whose name is not among `known` (with a
    // hint when only its case differs) or that appears twice. Call it before reading any member;
    // `known` must outlive the reading, and Find then answers a known name the object lacks at once.
    void OnlyMembers(std::span<const std::string_view> known);
    explicit operator bool() const;

private:
    friend class JsonValue;
    JsonValue Lookup(std::string_view key, bool required);

    // The walk behind reading a record whose members stand in the order its Describe names them, as
    // JsonWriter writes them: each member is met where it is expected, and Field's search and its
    // check of what lies before the member are not needed.
    //   BeginInOrder: false for an empty object or after an error (Field then reads it as ever).
    //   NextInOrder: `key` when it is the next member but for unknown ones, which are stepped over
    //     and checked; absent when the object ends first or another of `names` comes first.
    //   FinishInOrder: steps over and checks every member left, like Finish.
    //   RestartInOrder: back to the first member for Field, after NextInOrder came back absent.
    bool BeginInOrder();
    JsonValue NextInOrder(std::string_view key, std::span<const std::string_view> names);
    void FinishInOrder();
    bool RestartInOrder();
    // Checks the value handed out last when it was left half read, and moves past it.
    bool StepPastInOrder();
    // To `key` as NextInOrder, or with no key to the object's end as FinishInOrder.
    JsonValue WalkInOrder(const std::string_view* key, std::span<const std::string_view> names);

    alignas(8) unsigned char raw_[24] = {};
    alignas(8) unsigned char walk_[24] = {}; // the member walk's place, opaque here
    bool walked_ = false;                    // NextInOrder has handed out a value
    JsonReader* reader_ = nullptr;
    const char* start_ = nullptr;             // where the object begins, for messages
    int depth_ = 0;                           // the parser's depth at its members; 0 for an empty object
    std::span<const std::string_view> known_; // set by OnlyMembers
    uint64_t present_ = 0;                    // which of known_ the object holds
};

class JsonArray {
public:
    class Iterator {
    public:
        JsonValue operator*();
        Iterator& operator++();
        // Ends at the array's end or at the first error.
        bool operator!=(const Iterator& end) const;

    private:
        friend class JsonArray;
        alignas(8) unsigned char raw_[24] = {};
        JsonReader* reader_ = nullptr;
        const char* element_ = nullptr; // the start of the element handed out last
        int depth_ = 0;
        bool done_ = true;
    };

    JsonArray() = default;

    // Walk the elements once, in order.
    Iterator begin();
    Iterator end() { return {}; }
    explicit operator bool() const;

private:
    friend class JsonValue;
    alignas(8) unsigned char raw_[24] = {};
    JsonReader* reader_ = nullptr;
    int depth_ = 0; // the parser's depth at its elements
};

template <class R> struct JsonValue::RecordFields {
    JsonObject& object;
    R& record;
    template <class M> void Field(const char* name, M R::*member) { object.Field(name).Read(record.*member); }
};

// Reads members in their declared order until one stands elsewhere in the text (`inOrder` then
// turns false and the record is read again through RecordFields).
template <class R> struct JsonValue::InOrderFields {
    JsonObject& object;
    R& record;
    std::span<const std::string_view> names;
    bool inOrder = true;
    template <class M> void Field(const char* name, M R::*member) {
        if (!inOrder) return;
        JsonValue value = object.NextInOrder(name, names);
        if (value)
            value.Read(record.*member);
        else
            inOrder = false;
    }
};

template <class R> struct JsonValue::MemberNames {
    std::vector<std::string_view> names;
    template <class M> void Field(const char* name, M R::*) { names.emplace_back(name); }
};

namespace json_detail {
template <class T> struct IsStdArray : std::false_type {};
template <class E, size_t N> struct IsStdArray<std::array<E, N>> : std::true_type {};
} // namespace json_detail

template <class T> void JsonValue::Read(T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        out = GetBool();
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        out = static_cast<T>(GetInteger(std::numeric_limits<U>::min(), std::numeric_limits<U>::max()));
    } else if constexpr (std::is_integral_v<T>) {
        static_assert(sizeof(T) < 8 || std::is_signed_v<T>,
                      "unsigned 64-bit members do not fit a JSON integer here");
        out = static_cast<T>(GetInteger(std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    } else if constexpr (std::is_same_v<T, float>) {
        out = GetFloat();
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = GetString();
    } else if constexpr (std::is_same_v<T, Vector3>) {
        out = GetVector3();
    } else if constexpr (json_detail::IsStdArray<T>::value) {
        size_t count = 0;
        for (JsonValue element : GetArray()) {
            if (count < out.size()) element.Read(out[count]);
            ++count;
        }
        if (count != out.size() && *this)
            Fail("expected " + std::to_string(out.size()) + " elements, found " + std::to_string(count));
    } else if constexpr (requires {
                             out.clear();
                             out.emplace_back();
                             typename T::value_type;
                         }) {
        out.clear();
        for (JsonValue element : GetArray())
            element.Read(out.emplace_back());
    } else if constexpr (requires(RecordFields<T> & f) { T::Describe(f); }) {
        static const std::vector<std::string_view> names = [] {
            MemberNames<T> list;
            T::Describe(list);
            return std::move(list.names);
        }();
        JsonObject object = GetObject();
        if (object.BeginInOrder()) {
            InOrderFields<T> inOrder{object, out, names};
            T::Describe(inOrder);
            if (inOrder.inOrder) {
                object.FinishInOrder();
                return;
            }
            if (!object.RestartInOrder()) return;
        }
        RecordFields<T> fields{object, out};
        T::Describe(fields);
        object.Finish();
    } else {
        static_assert(sizeof(T) == 0, "this type has no JSON form: give it a static Describe(Fields&)");
    }
}
