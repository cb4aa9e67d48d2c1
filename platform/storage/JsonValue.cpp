// The views over simdjson's On-Demand values. Members are found with simdjson's checked forward search
// and every object read is walked to its closing brace, so damaged text is an error, never trusted.
// Numbers go through the parser's double and are then narrowed to float; the few texts where rounding
// twice could pick the wrong float are parsed again straight to float.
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

// Whether this simdjson can misread the number: an integer part of 0 and more than 19 digits in all
// (its 3.0 releases let the digits overflow then; later releases fix it).
bool Misreadable(std::string_view token) {
    if (token.size() <= 21) return false;
    size_t i = token[0] == '-' ? 1 : 0;
    if (token[i] != '0' || token[i + 1] != '.') return false;
    int digits = 0;
    for (char c : token) {
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c != '.' && c != '-' && c != '+' && c != 'e' && c != 'E')
            break;
    }
    return digits > 19;
}

// The member `key`, searched forward from where the reading stands (where the next member of a record
// read in its text's order is), then once more from the object's start. simdjson's own unordered
// search skips its error checks on the part it has passed before, trusting it to be well formed, and a
// damaged file can break that trust.
simdjson::error_code FindField(od::object& object, std::string_view key, od::value& out) {
    simdjson::error_code code = object.find_field(key).get(out);
    if (code != simdjson::NO_SUCH_FIELD) return code;
    bool hasMembers = false;
    if ((code = object.reset().get(hasMembers))) return code;
    return hasMembers ? object.find_field(key).get(out) : simdjson::NO_SUCH_FIELD;
}

// Beyond this a double rounds to infinity as a float.
constexpr double kFloatLimit = 0x1.ffffffp127;
constexpr double kSmallestNormalFloat = 0x1p-126;

// The float nearest to the number whose text is `token` and which simdjson read as `d` (within float
// range). A double whose low 29 bits are 1 followed by zeros sits exactly between two floats, and below
// the normal range a float has fewer bits still: rounding twice could pick the wrong neighbour there,
// so those texts are parsed again straight to float.
float Narrow(double d, std::string_view token) {
    double magnitude = std::fabs(d);
    bool between = (std::bit_cast<uint64_t>(d) & 0x1FFFFFFFu) == 0x10000000u;
    if (between || (magnitude < kSmallestNormalFloat && magnitude != 0.0) || Misreadable(token)) {
        float exact = 0.0f;
        auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), exact);
        if (ec == std::errc()) return exact;
    }
    return static_cast<float>(d);
}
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
    if (std::fabs(d) >= kFloatLimit) {
        Fail("the number is too large for a float");
        return 0.0f;
    }
    return Narrow(d, kind_ == Kind::Element ? Held<od::value>(raw_).raw_json_token()
                                            : std::string_view(Start(), reader_->impl_->end() - Start()));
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
    od::object object;
    if (!Take(object, "an object", [](auto& v) { return v.get_object(); })) return {};
    // Straight on simdjson, walking the members in their order: this runs twice for every sample of a
    // drive, and the walk checks each comma and the closing brace as it goes.
    float xyz[3] = {0.0f, 0.0f, 0.0f};
    bool seen[3] = {false, false, false};
    for (auto entry : object) {
        od::field field;
        simdjson::error_code code = std::move(entry).get(field);
        if (code) {
            reader_->FailCode(code, nullptr, "");
            return {};
        }
        const char* key = field.key().raw(); // the key's text after its opening quote
        int axis = key[1] != '"' ? -1 : key[0] == 'x' ? 0 : key[0] == 'y' ? 1 : key[0] == 'z' ? 2 : -1;
        if (axis < 0) continue; // another member: the walk steps over its value
        od::value v = field.value();
        double d = 0.0;
        code = v.get_double().get(d);
        if (code || std::fabs(d) >= kFloatLimit) {
            JsonValue member;
            member.reader_ = reader_;
            Hold(member.raw_, v);
            member.kind_ = Kind::Element;
            if (code)
                member.FailRead(code, "a number");
            else
                member.NarrowToFloat(d);
            return {};
        }
        xyz[axis] = Narrow(d, v.raw_json_token());
        seen[axis] = true;
    }
    if (reader_->failed()) return {};
    for (int axis = 0; axis < 3; ++axis) {
        if (!seen[axis]) {
            reader_->FailMissing(Start(), std::string_view("xyz" + axis, 1));
            return {};
        }
    }
    return {xyz[0], xyz[1], xyz[2]};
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

void JsonObject::Finish() {
    if (!reader_ || reader_->failed()) return;
    if (simdjson::error_code code = CheckRest(Held<od::object>(raw_))) reader_->FailCode(code, nullptr, "");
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
    simdjson::error_code code = FindField(Held<od::object>(raw_), key, value);
    if (code == simdjson::NO_SUCH_FIELD) {
        if (required) reader_->FailMissing(start_, key);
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
