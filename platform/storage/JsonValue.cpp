// The views over simdjson's On-Demand values. Numbers go through the parser's double and are then
// narrowed to float; the few texts whose double lands exactly between two floats are parsed again
// straight to float, since rounding twice could pick the wrong neighbour there.
#include "platform/storage/JsonValue.h"

#include "platform/storage/JsonDocument.h"

#include <bit>
#include <charconv>
#include <cmath>

namespace {
const char* TypeName(od::json_type type) {
    switch (type) {
    case od::json_type::array:
        return "an array";
    case od::json_type::object:
        return "an object";
    case od::json_type::number:
        return "a number";
    case od::json_type::string:
        return "a string";
    case od::json_type::boolean:
        return "true or false";
    case od::json_type::null:
        return "null";
    }
    return "something else";
}

// The member name written before a value (`"x": 1.5`), or empty for an array element.
std::string KeyBefore(const char* begin, const char* value) {
    const char* p = value;
    auto skipSpace = [&] {
        while (p > begin && (p[-1] == ' ' || p[-1] == '\n' || p[-1] == '\r' || p[-1] == '\t'))
            --p;
    };
    skipSpace();
    if (p == begin || p[-1] != ':') return {};
    --p;
    skipSpace();
    if (p == begin || p[-1] != '"') return {};
    const char* close = --p;
    while (p > begin && p[-1] != '"')
        --p;
    if (p == begin) return {};
    return "\"" + std::string(p, close) + "\": ";
}

// Whether a number's text holds more than 19 digits.
bool ManyDigits(std::string_view token) {
    int digits = 0;
    for (char c : token) {
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c != '.' && c != '-' && c != '+' && c != 'e' && c != 'E')
            break;
    }
    return digits > 19;
}

// Beyond this a double rounds to infinity as a float.
constexpr double kFloatLimit = 0x1.ffffffp127;
constexpr double kSmallestNormalFloat = 0x1p-126;
} // namespace

JsonValue::operator bool() const {
    return Usable();
}

bool JsonValue::Usable() const {
    return kind_ != Kind::Absent && !reader_->failed();
}

const char* JsonValue::Start() {
    if (kind_ == Kind::Element) return Held<od::value>(raw_).raw_json_token().data();
    const JsonReader::Impl& m = *reader_->impl_;
    const char* p = m.begin();
    while (p < m.end() && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t'))
        ++p;
    return p;
}

void JsonValue::FailRead(int code, const char* expected) {
    const char* at = Start();
    std::string key = KeyBefore(reader_->impl_->begin(), at);
    if (code != simdjson::INCORRECT_TYPE) {
        reader_->FailCode(code, at, key);
        return;
    }
    od::json_type type{};
    simdjson::error_code typeCode = kind_ == Kind::Root ? reader_->impl_->document.type().get(type)
                                                        : Held<od::value>(raw_).type().get(type);
    if (typeCode) {
        reader_->FailCode(typeCode, at, key);
        return;
    }
    const char* found =
        type == od::json_type::number ? "a number with a fraction or exponent" : TypeName(type);
    reader_->Fail(at, key + "expected " + expected + ", found " + found);
}

void JsonValue::Fail(std::string_view what) {
    if (!reader_ || reader_->failed()) return;
    const char* at = kind_ == Kind::Absent ? nullptr : Start();
    reader_->Fail(at, (at ? KeyBefore(reader_->impl_->begin(), at) : std::string()) + std::string(what));
}

// Runs one of simdjson's getters on the document (for the top value) or on the value.
template <class T, class Get> bool JsonValue::Take(T& out, const char* expected, Get get) {
    if (!Usable()) return false;
    simdjson::error_code code =
        kind_ == Kind::Root ? get(reader_->impl_->document).get(out) : get(Held<od::value>(raw_)).get(out);
    if (code) FailRead(code, expected);
    return !code;
}

bool JsonValue::IsNull() {
    bool isNull = false;
    Take(isNull, "null", [](auto& v) { return v.is_null(); });
    return isNull;
}

bool JsonValue::GetBool() {
    bool b = false;
    Take(b, "true or false", [](auto& v) { return v.get_bool(); });
    return b;
}

float JsonValue::GetFloat() {
    double d = 0.0;
    return Take(d, "a number", [](auto& v) { return v.get_double(); }) ? NarrowToFloat(d) : 0.0f;
}

float JsonValue::NarrowToFloat(double d) {
    double magnitude = std::fabs(d);
    if (magnitude >= kFloatLimit) {
        Fail("the number is too large for a float");
        return 0.0f;
    }
    std::string_view token = kind_ == Kind::Element
                                 ? Held<od::value>(raw_).raw_json_token()
                                 : std::string_view(Start(), reader_->impl_->end() - Start());
    // A double whose low 29 bits are 1 followed by zeros sits exactly between two floats, and below
    // the normal range a float has fewer bits still: rounding twice could pick the wrong neighbour.
    // Numbers of more than 19 digits are parsed again too, as this simdjson's double can be wrong
    // for them (fixed in its later releases).
    uint64_t bits = std::bit_cast<uint64_t>(d);
    bool between = (bits & 0x1FFFFFFFu) == 0x10000000u;
    if (between || (magnitude < kSmallestNormalFloat && magnitude != 0.0) ||
        (token.size() > 19 && ManyDigits(token))) {
        float exact = 0.0f;
        auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), exact);
        if (ec == std::errc()) return exact;
    }
    return static_cast<float>(d);
}

int64_t JsonValue::GetInteger(int64_t min, int64_t max) {
    int64_t i = 0;
    if (!Take(i, "an integer", [](auto& v) { return v.get_int64(); })) return 0;
    if (i < min || i > max) {
        Fail(std::to_string(i) + " is out of range (" + std::to_string(min) + " to " + std::to_string(max) +
             ")");
        return 0;
    }
    return i;
}

std::string JsonValue::GetString() {
    std::string_view text;
    return Take(text, "a string", [](auto& v) { return v.get_string(); }) ? std::string(text) : std::string();
}

Vector3 JsonValue::GetVector3() {
    JsonObject o = GetObject();
    float x = o.Field("x").GetFloat();
    float y = o.Field("y").GetFloat();
    float z = o.Field("z").GetFloat();
    return {x, y, z};
}

JsonObject JsonValue::GetObject() {
    JsonObject o;
    od::object object;
    if (!Take(object, "an object", [](auto& v) { return v.get_object(); })) return o;
    if (kind_ == Kind::Root) reader_->impl_->rootObject = object;
    Hold(o.raw_, object);
    o.reader_ = reader_;
    o.start_ = Start();
    return o;
}

JsonArray JsonValue::GetArray() {
    JsonArray a;
    od::array array;
    if (!Take(array, "an array", [](auto& v) { return v.get_array(); })) return a;
    if (kind_ == Kind::Root) reader_->impl_->rootArray = array;
    Hold(a.raw_, array);
    a.reader_ = reader_;
    return a;
}

JsonObject::operator bool() const {
    return reader_ && !reader_->failed();
}

JsonValue JsonObject::Field(std::string_view key) {
    return Lookup(key, true);
}

JsonValue JsonObject::Find(std::string_view key) {
    return Lookup(key, false);
}

JsonValue JsonObject::Lookup(std::string_view key, bool required) {
    JsonValue out;
    out.reader_ = reader_;
    if (!reader_ || reader_->failed()) return out;
    od::value value;
    simdjson::error_code code = Held<od::object>(raw_).find_field_unordered(key).get(value);
    if (code == simdjson::NO_SUCH_FIELD) {
        if (required) reader_->Fail(start_, "missing \"" + std::string(key) + "\" in this object");
        return out;
    }
    if (code) {
        reader_->FailCode(code, nullptr, "");
        return out;
    }
    Hold(out.raw_, value);
    out.kind_ = JsonValue::Kind::Element;
    return out;
}

JsonArray::operator bool() const {
    return reader_ && !reader_->failed();
}

JsonArray::Iterator JsonArray::begin() {
    Iterator it;
    if (!reader_ || reader_->failed()) return it;
    od::array_iterator first;
    simdjson::error_code code = Held<od::array>(raw_).begin().get(first);
    if (code) {
        reader_->FailCode(code, nullptr, "");
        return it;
    }
    Hold(it.raw_, first);
    it.reader_ = reader_;
    it.done_ = false;
    return it;
}

bool JsonArray::Iterator::operator!=(const Iterator&) const {
    const auto& self = Held<od::array_iterator>(raw_);
    return !done_ && !reader_->failed() && self != self;
}

JsonValue JsonArray::Iterator::operator*() {
    JsonValue out;
    out.reader_ = reader_;
    od::value value;
    simdjson::error_code code = (*Held<od::array_iterator>(raw_)).get(value);
    if (code) {
        reader_->FailCode(code, nullptr, "");
        done_ = true;
        return out;
    }
    Hold(out.raw_, value);
    out.kind_ = JsonValue::Kind::Element;
    return out;
}

JsonArray::Iterator& JsonArray::Iterator::operator++() {
    ++Held<od::array_iterator>(raw_);
    return *this;
}
