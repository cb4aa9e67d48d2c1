// The views over simdjson's On-Demand values. Members are found with simdjson's checked forward search
// (or, for a record written in its declared order, met one after the other by walking the object)
// and every object read is walked to its closing brace; what the parser steps over without reading
// (members a record does not know, a value left half read) is checked by JsonGrammar on the way, so
// damaged text is an error, never trusted. Numbers go through the parser's double and are then
// narrowed to float; the few texts where rounding twice could pick the wrong float are parsed again
// straight to float. A vector's plain axes are read straight from the text to float.
#include "platform/storage/JsonValue.h"

#include "platform/engine/FloatText.h"
#include "platform/storage/JsonDocument.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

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

// Beyond this a double rounds to infinity as a float; exactly on it, the text decides.
constexpr double kFloatLimit = 0x1.ffffffp127;
constexpr double kSmallestNormalFloat = 0x1p-126;

// The float nearest to the number whose text is `token` and which simdjson read as `d`, or nullopt
// when it lies beyond float range. A double whose low 29 bits are 1 followed by zeros sits exactly
// between two floats (kFloatLimit among them), and below the normal range a float has fewer bits
// still: rounding twice could pick the wrong neighbour there, so those texts are parsed again
// straight to float.
std::optional<float> ToFloatSlowly(double d, std::string_view token) {
    const char* first = token.data();
    const char* last = first + token.size();
    if (Misreadable(token)) {
        double exact = 0.0;
        auto [end, ec] = float_text::FromChars(first, last, exact);
        if (ec == std::errc())
            d = exact;
        else if (ec == std::errc::result_out_of_range)
            d = std::fabs(d) >= 1.0 ? HUGE_VAL : 0.0 * d; // beyond double range, either way
    }
    double magnitude = std::fabs(d);
    if (magnitude > kFloatLimit) return std::nullopt;
    bool between = (std::bit_cast<uint64_t>(d) & 0x1FFFFFFFu) == 0x10000000u;
    if (between || (magnitude < kSmallestNormalFloat && magnitude != 0.0)) {
        float exact = 0.0f;
        auto [end, ec] = float_text::FromChars(first, last, exact);
        if (ec == std::errc()) return exact;
        if (ec == std::errc::result_out_of_range && magnitude >= 1.0) return std::nullopt;
    }
    return static_cast<float>(d);
}

// Every sample of a drive passes here six times: the plain case stays inline.
inline std::optional<float> ToFloat(double d, std::string_view token) {
    double magnitude = std::fabs(d);
    bool plain = magnitude < kFloatLimit && (magnitude >= kSmallestNormalFloat || magnitude == 0.0) &&
                 (std::bit_cast<uint64_t>(d) & 0x1FFFFFFFu) != 0x10000000u && token.size() <= 21;
    if (plain) return static_cast<float>(d);
    return ToFloatSlowly(d, token);
}

constexpr double kNegativePowersOfTen[] = {1e0,   1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                                           1e-8,  1e-9,  1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15,
                                           1e-16, 1e-17, 1e-18, 1e-19, 1e-20, 1e-21, 1e-22};
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

inline bool IsDigit(char c) {
    return static_cast<unsigned char>(c - '0') <= 9;
}

constexpr uint64_t kDigitScales[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// Appends the run of digits at `p` to `digits`, eight at a time: the text is followed by the
// parser's padding, so a word can always be loaded. The caller counts the digits for overflow.
inline void ReadDigits(const char*& p, uint64_t& digits) {
    for (;;) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        // a byte is a digit when its high half is 3 and adding 6 does not carry out of its low half
        uint64_t notDigit = ((word & 0xF0F0F0F0F0F0F0F0u) ^ 0x3030303030303030u) |
                            (((word + 0x0606060606060606u) & 0xF0F0F0F0F0F0F0F0u) ^ 0x3030303030303030u);
        int count = notDigit ? std::countr_zero(notDigit) / 8 : 8;
        if (count == 0) return;
        // the digits to the top bytes, first digit lowest, then pairs, fours and eights combined
        uint64_t v = (word & 0x0F0F0F0F0F0F0F0Fu) << (8 * (8 - count));
        v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFu;
        v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFu;
        v = (v * 10000 + (v >> 32)) & 0xFFFFFFFFu;
        digits = digits * kDigitScales[count] + v;
        p += count;
        if (count < 8) return;
    }
}

// The plain number of a recorded sample (up to 19 digits, a power of ten within 22, a normal float)
// read straight from the text at `p`, which is followed by the parser's padding. Its digits times
// the power of ten, in one multiplication, land within a few units of the last place of a double
// from the exact value; that rounds to the right float unless it lies that close to halfway
// between two floats. Those, and everything else, are left to the parser's own double, which also
// names what is wrong with a malformed number.
bool QuickFloat(const char* p, float& out) {
    bool negative = *p == '-';
    p += negative;
    const char* first = p;
    uint64_t digits = 0;
    if (*p == '0')
        ++p;
    else
        ReadDigits(p, digits);
    if (p == first) return false; // "01" is refused below, at the '1'
    int scale = 0;
    if (*p == '.') {
        const char* fraction = ++p;
        ReadDigits(p, digits);
        if (p == fraction) return false;
        scale = -static_cast<int>(p - fraction);
    }
    if (p - first > 20) return false; // more than 19 digits may have overflowed
    if (*p == 'e' || *p == 'E') {
        bool negativeExponent = *++p == '-';
        if (*p == '-' || *p == '+') ++p;
        const char* exponent = p;
        int e = 0;
        while (IsDigit(*p) && p - exponent < 3)
            e = e * 10 + (*p++ - '0');
        if (p == exponent || IsDigit(*p)) return false;
        scale += negativeExponent ? -e : e;
    }
    char c = *p;
    if (c != ',' && c != '}' && c != ']' && c != ' ' && c != '\n' && c != '\r' && c != '\t') return false;
    if (scale < -22 || scale > 22) return false;
    double d = static_cast<double>(digits) * (scale < 0 ? kNegativePowersOfTen[-scale] : kPowersOfTen[scale]);
    uint64_t low = std::bit_cast<uint64_t>(d) & 0x1FFFFFFFu;
    // (at least 1e-22 unless zero, so never below the normal floats)
    if (low - (0x10000000u - 8) <= 16 || d >= 0x1p127) return false;
    float f = static_cast<float>(d);
    out = negative ? -f : f;
    return true;
}

// The token as a message quotes it.
std::string Quote(std::string_view token) {
    return "'" + std::string(token.substr(0, 40)) + (token.size() > 40 ? "...'" : "'");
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
    JsonReader::Impl& m = *reader_->impl_;
    const char* at = Start();
    std::string key = KeyBefore(m.begin(), at);
    // A malformed token is named as it stands ("tru", "-Infinity"), not by the type it starts like.
    JsonGrammar grammar(m.begin(), m.end());
    const char* end = at;
    if (!grammar.Value(end)) {
        const JsonGrammar::Error& e = *grammar.error();
        if (e.at == at && !e.found.empty())
            reader_->Fail(at, key + "expected " + expected + ", found " + e.found);
        else
            m.FailGrammar(*reader_, e);
        return;
    }
    if (code != simdjson::INCORRECT_TYPE) {
        reader_->FailCode(code, at, key);
        return;
    }
    od::json_type type{};
    simdjson::error_code typeCode =
        kind_ == Kind::Root ? m.document.type().get(type) : Held<od::value>(raw_).type().get(type);
    if (typeCode) {
        reader_->FailCode(typeCode, at, key);
        return;
    }
    std::string found = TypeName(type);
    if (type == od::json_type::number) {
        std::string_view token(at, static_cast<size_t>(end - at));
        found =
            (token.find_first_of(".eE") != std::string_view::npos ? "a number with a fraction or exponent "
                                                                  : "the number ") +
            Quote(token);
    }
    reader_->Fail(at, key + "expected " + expected + ", found " + found);
}

void JsonValue::Fail(std::string_view what) {
    if (!reader_ || reader_->failed()) return;
    const char* at = kind_ == Kind::Absent ? nullptr : Start();
    reader_->Fail(at, (at ? KeyBefore(reader_->impl_->begin(), at) : std::string()) + std::string(what));
}

void JsonValue::Skip() {
    if (!Usable()) return;
    JsonReader::Impl& m = *reader_->impl_;
    const char* p = Start();
    JsonGrammar grammar(m.begin(), m.end());
    if (!grammar.Value(p)) {
        m.FailGrammar(*reader_, *grammar.error());
        return;
    }
    // An element is stepped over by its parent; the top value has none.
    std::string_view all;
    if (kind_ == Kind::Root)
        if (simdjson::error_code code = m.document.raw_json().get(all)) reader_->FailCode(code, p, "");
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
    std::string_view token =
        kind_ == Kind::Element
            ? Held<od::value>(raw_).raw_json_token()
            : std::string_view(Start(), static_cast<size_t>(reader_->impl_->end() - Start()));
    if (std::optional<float> f = ToFloat(d, token)) return *f;
    size_t length = 0;
    while (length < token.size() && std::strchr("+-.0123456789eE", token[length]) && token[length])
        ++length;
    Fail("the number " + Quote(token.substr(0, length)) + " lies beyond float range (about 3.4e38)");
    return 0.0f;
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
    JsonReader::Impl& m = *reader_->impl_;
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
        od::value v = field.value();
        if (axis < 0) {
            // another member: the walk steps over its value unread, so the grammar checks it
            const char* p = v.raw_json_token().data();
            JsonGrammar grammar(m.begin(), m.end());
            if (!grammar.Value(p)) {
                m.FailGrammar(*reader_, *grammar.error());
                return {};
            }
            continue;
        }
        // a value the walk steps over unread, its text checked here to the letter
        if (QuickFloat(v.raw_json_token().data(), xyz[axis])) {
            seen[axis] = true;
            continue;
        }
        double d = 0.0;
        code = v.get_double().get(d);
        std::optional<float> f = code ? std::nullopt : ToFloat(d, v.raw_json_token());
        if (!f) {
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
        xyz[axis] = *f;
        seen[axis] = true;
    }
    if (reader_->failed()) return {};
    for (int axis = 0; axis < 3; ++axis) {
        if (!seen[axis]) {
            reader_->FailMissing(Start(), std::string_view("xyz").substr(static_cast<size_t>(axis), 1));
            return {};
        }
    }
    return {xyz[0], xyz[1], xyz[2]};
}

JsonObject JsonValue::GetObject() {
    JsonObject o;
    od::object object;
    if (!Usable()) return o;
    JsonReader::Impl& m = *reader_->impl_;
    int before = m.document.current_depth();
    if (!Take(object, "an object", [](auto& v) { return v.get_object(); })) return o;
    o.start_ = Start();
    // an empty object is closed at once, which leaves the parser above the depth it stood at
    int after = m.document.current_depth();
    o.depth_ = after < before ? 0 : after;
    if (o.depth_ > 0) m.PendingAt(o.depth_) = nullptr;
    if (kind_ == Kind::Root) {
        m.rootObject = object;
        m.rootDepth = o.depth_;
    }
    Hold(o.raw_, object);
    o.reader_ = reader_;
    return o;
}

JsonArray JsonValue::GetArray() {
    JsonArray a;
    od::array array;
    if (!Take(array, "an array", [](auto& v) { return v.get_array(); })) return a;
    if (kind_ == Kind::Root) reader_->impl_->rootArray = array;
    a.depth_ = reader_->impl_->document.current_depth();
    Hold(a.raw_, array);
    a.reader_ = reader_;
    return a;
}

JsonObject::operator bool() const {
    return reader_ && !reader_->failed();
}

void JsonObject::Finish() {
    if (!reader_ || reader_->failed()) return;
    JsonReader::Impl& m = *reader_->impl_;
    if (!m.CheckSkip(*reader_, m.SkipFrom(depth_), nullptr)) return;
    if (simdjson::error_code code = CheckRest(Held<od::object>(raw_))) reader_->FailCode(code, nullptr, "");
}

JsonValue JsonObject::Field(std::string_view key) {
    return Lookup(key, true);
}

JsonValue JsonObject::Find(std::string_view key) {
    return Lookup(key, false);
}

void JsonObject::OnlyMembers(std::span<const std::string_view> known) {
    assert(known.size() <= 64 && "OnlyMembers keeps its names in a 64-bit set");
    if (!reader_ || reader_->failed()) return;
    known_ = known;
    present_ = 0;
    if (depth_ == 0) return;
    JsonReader::Impl& m = *reader_->impl_;
    od::object& object = Held<od::object>(raw_);
    bool hasMembers = false;
    simdjson::error_code code = object.reset().get(hasMembers);
    for (auto entry : object) {
        od::field field;
        if (code || (code = std::move(entry).get(field))) break;
        const char* quote = field.key().raw() - 1;
        std::string_view name;
        if ((code = field.unescaped_key().get(name))) break;
        auto at = std::find(known.begin(), known.end(), name);
        if (at == known.end()) {
            std::string hint;
            for (std::string_view k : known)
                if (k.size() == name.size() &&
                    std::equal(k.begin(), k.end(), name.begin(), [](char a, char b) {
                        return std::tolower(static_cast<unsigned char>(a)) ==
                               std::tolower(static_cast<unsigned char>(b));
                    }))
                    hint = " (did you mean \"" + std::string(k) + "\"?)";
            reader_->Fail(quote, "unknown member \"" + std::string(name) + "\"" + hint);
            return;
        }
        uint64_t bit = uint64_t{1} << (at - known.begin());
        if (present_ & bit) {
            reader_->Fail(quote, "\"" + std::string(name) + "\" appears twice in this object");
            return;
        }
        present_ |= bit;
        const char* p = field.value().raw_json_token().data();
        JsonGrammar grammar(m.begin(), m.end());
        if (!grammar.Value(p)) {
            m.FailGrammar(*reader_, *grammar.error());
            return;
        }
    }
    if (!code) code = object.reset().get(hasMembers);
    if (code) reader_->FailCode(code, nullptr, "");
}

JsonValue JsonObject::Lookup(std::string_view key, bool required) {
    JsonValue out;
    out.reader_ = reader_;
    if (!reader_ || reader_->failed()) return out;
    if (!known_.empty()) {
        auto at = std::find(known_.begin(), known_.end(), key);
        if (at != known_.end() && !(present_ & (uint64_t{1} << (at - known_.begin())))) {
            if (required) reader_->FailMissing(start_, key);
            return out;
        }
    }
    JsonReader::Impl& m = *reader_->impl_;
    od::object& object = Held<od::object>(raw_);
    JsonReader::Impl::Skip skip = m.SkipFrom(depth_);
    od::value value;
    simdjson::error_code code = object.find_field(key).get(value);
    const char* found = nullptr;
    if (code == simdjson::SUCCESS) {
        found = value.raw_json_token().data();
        if (!m.CheckSkip(*reader_, skip, found, key)) return out;
    } else {
        if (!m.CheckSkip(*reader_, skip, nullptr)) return out;
        // Searched from where the reading stood to the end; now from the start, over members that
        // have been read or checked already.
        if (code == simdjson::NO_SUCH_FIELD && !(skip.from && skip.mode == JsonGrammar::From::firstMember)) {
            bool hasMembers = false;
            code = object.reset().get(hasMembers);
            if (!code) code = hasMembers ? object.find_field(key).get(value) : simdjson::NO_SUCH_FIELD;
            if (!code) found = value.raw_json_token().data();
        }
    }
    if (code == simdjson::NO_SUCH_FIELD) {
        if (required) reader_->FailMissing(start_, key);
        return out;
    }
    if (code) {
        reader_->FailCode(code, nullptr, "");
        return out;
    }
    if (depth_ > 0) m.PendingAt(depth_) = found;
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
    it.depth_ = depth_;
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
    element_ = value.raw_json_token().data();
    Hold(out.raw_, value);
    out.kind_ = JsonValue::Kind::Element;
    return out;
}

JsonArray::Iterator& JsonArray::Iterator::operator++() {
    JsonReader::Impl& m = *reader_->impl_;
    // An element read whole leaves the parser above the elements' depth; one left half read is
    // stepped over unread, so the grammar checks it.
    if (element_ && !reader_->failed() && m.document.current_depth() >= depth_) {
        const char* p = element_;
        JsonGrammar grammar(m.begin(), m.end());
        if (!grammar.Value(p)) {
            m.FailGrammar(*reader_, *grammar.error());
            done_ = true;
            return *this;
        }
    }
    element_ = nullptr;
    ++Held<od::array_iterator>(raw_);
    return *this;
}

namespace {
// Whether the key whose text follows its opening quote at `raw` is `name`, as find_field compares
// keys: byte for byte, escapes unread.
bool KeyIs(const char* raw, std::string_view name) {
    for (char c : name) // names are short: a loop beats a call to memcmp
        if (*raw++ != c) return false;
    return *raw == '"';
}
} // namespace

bool JsonObject::BeginInOrder() {
    if (!reader_ || reader_->failed() || depth_ == 0) return false;
    od::object_iterator first;
    if (Held<od::object>(raw_).begin().get(first)) return false;
    Hold(walk_, first);
    walked_ = false;
    return true;
}

[[gnu::always_inline]] inline bool JsonObject::StepPastInOrder() {
    if (!walked_) return true;
    walked_ = false;
    JsonReader::Impl& m = *reader_->impl_;
    if (m.document.current_depth() > depth_) {
        // the value was left half read: the walk steps over its rest unread, so the grammar checks it
        const char* p = m.PendingAt(depth_);
        JsonGrammar grammar(m.begin(), m.end());
        if (!grammar.Value(p)) {
            m.FailGrammar(*reader_, *grammar.error());
            return false;
        }
    }
    ++Held<od::object_iterator>(walk_);
    return true;
}

// Inlined into both callers: it runs for every member of every sample.
[[gnu::always_inline]] inline JsonValue JsonObject::WalkInOrder(const std::string_view* key,
                                                                std::span<const std::string_view> names) {
    JsonValue out;
    out.reader_ = reader_;
    if (reader_->failed() || !StepPastInOrder()) return out;
    JsonReader::Impl& m = *reader_->impl_;
    od::object_iterator& it = Held<od::object_iterator>(walk_);
    while (it != it) {
        od::field field;
        if (simdjson::error_code code = (*it).get(field)) {
            reader_->FailCode(code, nullptr, "");
            return out;
        }
        const char* raw = field.key().raw();
        od::value value = field.value();
        const char* start = value.raw_json_token().data();
        if (key && KeyIs(raw, *key)) {
            m.PendingAt(depth_) = start;
            Hold(out.raw_, value);
            out.kind_ = JsonValue::Kind::Element;
            walked_ = true;
            return out;
        }
        for (std::string_view name : names)
            if (KeyIs(raw, name)) return out; // out of order: Field finds it
        JsonGrammar grammar(m.begin(), m.end());
        if (!grammar.Value(start)) {
            m.FailGrammar(*reader_, *grammar.error());
            return out;
        }
        ++it;
    }
    return out;
}

JsonValue JsonObject::NextInOrder(std::string_view key, std::span<const std::string_view> names) {
    return WalkInOrder(&key, names);
}

void JsonObject::FinishInOrder() {
    WalkInOrder(nullptr, {});
}

bool JsonObject::RestartInOrder() {
    if (reader_->failed()) return false;
    bool hasMembers = false;
    if (simdjson::error_code code = Held<od::object>(raw_).reset().get(hasMembers)) {
        reader_->FailCode(code, nullptr, "");
        return false;
    }
    walked_ = false;
    return true;
}
