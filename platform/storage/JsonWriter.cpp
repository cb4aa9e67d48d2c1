// The writer appends straight into one growing buffer: a maximal driving record is tens of megabytes,
// so the per-value work is kept to a few stores and one std::to_chars call.
#include "platform/storage/JsonWriter.h"

#include "platform/engine/FloatText.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include <simdjson.h>
#include <sys/mman.h>

namespace {
constexpr size_t kIndent = 4;
constexpr char kSpaces[] = "                                                                "
                           "                                                                ";
constexpr size_t kSpaceCount = 64;
static_assert(sizeof(kSpaces) - 1 >= kSpaceCount);
// Two bytes for the comma and line break, and a full store's worth of slack because PutLine's last
// store may run past the indentation.
constexpr size_t kLineRoom = kSpaceCount + 2;
constexpr size_t kFirstCapacity = 4096;
// Must stay a power of two: Grow rounds addresses by masking with kHugePage - 1.
constexpr uintptr_t kHugePage = 2u << 20;
constexpr size_t kHugeCapacity = 8u << 20;
} // namespace

// The writer is the buffer's only owner, as copying is deleted; a writer that never wrote frees a
// null pointer, which does nothing.
JsonWriter::~JsonWriter() {
    std::free(data_);
}

// Doubling keeps the total cost of appending linear, and size_ + bytes covers a single request
// larger than that: with 4096 bytes held, 4000 used and 5000 wanted, the new capacity is 9000.
// Pointers into the old buffer are invalid afterwards.
void JsonWriter::Grow(size_t bytes) {
    size_t capacity = std::max({capacity_ * 2, size_ + bytes, kFirstCapacity});
    // Kept apart from data_ until checked: a failed realloc leaves the old block allocated, and
    // the destructor still has to free it.
    auto* grown = static_cast<char*>(std::realloc(data_, capacity));
    if (!grown) throw std::bad_alloc();
    data_ = grown;
    capacity_ = capacity;
#ifdef MADV_HUGEPAGE
    // A record's text runs to tens of megabytes: huge pages spare most of the page faults of first touch.
    if (capacity_ >= kHugeCapacity) {
        // Only whole huge pages inside the buffer are advised, so the start rounds up and the end
        // rounds down. An 8 MiB buffer at 0x10000010 gives 0x10200000 to 0x10800000, which is 6
        // MiB. The result is ignored because this is only a hint.
        uintptr_t from = (reinterpret_cast<uintptr_t>(data_) + kHugePage - 1) & ~(kHugePage - 1);
        uintptr_t to = (reinterpret_cast<uintptr_t>(data_) + capacity_) & ~(kHugePage - 1);
        if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
    }
#endif
}

void JsonWriter::Append(std::string_view text) {
    // `text` must not point into this writer's own buffer, since Room may move it before the copy.
    std::memcpy(Room(text.size()), text.data(), text.size());
    size_ += text.size();
}

namespace {
// ",\n" or "\n", then the indentation of `depth` open containers. Needs room for kLineRoom bytes
// beyond the indentation itself: the spaces go in whole 64-byte stores.
char* PutLine(char* p, bool afterSibling, size_t depth) {
    if (afterSibling) *p++ = ',';
    *p++ = '\n';
    size_t spaces = depth * kIndent;
    // Depth 17 needs 68 spaces: two stores write 128 bytes, but the returned pointer advances by
    // 68, so later text overwrites the excess.
    for (size_t done = 0; done < spaces; done += kSpaceCount)
        std::memcpy(p + done, kSpaces, kSpaceCount);
    return p + spaces;
}

// The string in quotes with JSON's escapes; needs room for 6 bytes per byte of `s`, plus 2.
char* PutString(char* p, std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    *p++ = '"';
    for (char c : s) {
        // Where char is signed, bytes from 0x80 up would compare as negative and be taken for
        // control characters; unsigned, they pass through and UTF-8 sequences stay whole.
        auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && c != '"' && c != '\\') {
            *p++ = c;
            continue;
        }
        *p++ = '\\';
        switch (c) {
        case '"':
        case '\\':
            *p++ = c;
            break;
        case '\n':
            *p++ = 'n';
            break;
        case '\t':
            *p++ = 't';
            break;
        case '\r':
            *p++ = 'r';
            break;
        default:
            std::memcpy(p, "u00", 3);
            p[3] = kHex[u >> 4];
            p[4] = kHex[u & 15];
            p += 5;
        }
    }
    *p++ = '"';
    return p;
}
} // namespace

void JsonWriter::NewLine(bool afterSibling) {
    char* p = Room(open_.size() * kIndent + kLineRoom);
    if (oneLine_ > 0) {
        if (afterSibling) {
            *p++ = ',';
            *p++ = ' ';
        }
        size_ = static_cast<size_t>(p - data_);
        return;
    }
    size_ = static_cast<size_t>(PutLine(p, afterSibling, open_.size()) - data_);
}

void JsonWriter::BeforeValue() {
    // Key() has already written the separator and counted the member, so its value follows
    // directly.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (open_.empty()) {
        assert(size_ == 0 && "a JSON document holds one top value; close it before writing another");
        return;
    }
    Open& o = open_.back();
    assert(!o.isObject && "a value inside an object needs its Key() first");
    NewLine(o.count++ > 0);
}

void JsonWriter::BeginObject() {
    // Must run before the push: the separator and count belong to the enclosing container, not the
    // new one.
    BeforeValue();
    Append("{");
    open_.push_back({true, 0});
}

void JsonWriter::BeginArray() {
    BeforeValue();
    Append("[");
    open_.push_back({false, 0});
}

void JsonWriter::EndObject() {
    assert(!open_.empty() && open_.back().isObject && "EndObject() without a matching BeginObject()");
    assert(!afterKey_ && "EndObject() right after a Key(): the key has no value");
    size_t count = open_.back().count;
    // Popped before NewLine so that the closing brace is indented at its parent's depth; an empty
    // object stays "{}".
    open_.pop_back();
    if (count > 0 && oneLine_ == 0) NewLine(false);
    Append("}");
}

void JsonWriter::EndArray() {
    assert(!open_.empty() && !open_.back().isObject && "EndArray() without a matching BeginArray()");
    size_t count = open_.back().count;
    open_.pop_back();
    if (count > 0 && oneLine_ == 0) NewLine(false);
    Append("]");
}

void JsonWriter::Key(std::string_view key) {
    assert(!open_.empty() && open_.back().isObject && !afterKey_ &&
           "Key() belongs directly inside an object, once before each value");
    NewLine(open_.back().count++ > 0);
    char* p = Room(key.size() * 6 + 4);
    // Stored as an offset, which stays valid when the buffer moves.
    lastKeyAt_ = static_cast<size_t>(p - data_);
    p = PutString(p, key);
    *p++ = ':';
    *p++ = ' ';
    size_ = static_cast<size_t>(p - data_);
    afterKey_ = true;
}

void JsonWriter::Value(bool v) {
    BeforeValue();
    Append(v ? "true" : "false");
}

void JsonWriter::Value(int32_t v) {
    Value(static_cast<int64_t>(v));
}

void JsonWriter::Value(int64_t v) {
    BeforeValue();
    // The longest value, the minimum int64_t, takes 20 characters.
    char* p = Room(24);
    size_ = static_cast<size_t>(std::to_chars(p, p + 24, v).ptr - data_);
}

void JsonWriter::Value(float v) {
    BeforeValue();
    if (!std::isfinite(v)) {
        SetError(std::string("cannot write ") + (std::isnan(v) ? "NaN" : "an infinity"),
                 "JSON has no such number");
        Append("null");
        return;
    }
    char* p = Room(32);
    char* end = float_text::ToChars(p, p + 30, v).ptr;
    // An integral float prints as "3" or "-0": add ".0" so every reader takes it as a float and
    // negative zero keeps its sign.
    if (std::find_if(p, end, [](char c) { return c == '.' || c == 'e'; }) == end) {
        *end++ = '.';
        *end++ = '0';
    }
    size_ = static_cast<size_t>(end - data_);
}

void JsonWriter::Value(std::string_view v) {
    BeforeValue();
    if (!simdjson::validate_utf8(v.data(), v.size())) {
        SetError("cannot write a string", "it is not valid UTF-8");
        Append("\"\"");
        return;
    }
    WriteString(v);
}

void JsonWriter::Null() {
    BeforeValue();
    Append("null");
}

void JsonWriter::WriteString(std::string_view s) {
    size_ = static_cast<size_t>(PutString(Room(s.size() * 6 + 2), s) - data_);
}

void JsonWriter::SetError(const std::string& what, std::string_view why) {
    // The first error is kept. A NaN under the key "turn" reads: cannot write NaN for "turn": JSON
    // has no such number. Directly inside an array no key is named.
    if (error_) return;
    std::string where;
    if (!open_.empty() && open_.back().isObject && lastKeyAt_ < size_) {
        size_t end = std::string_view(data_, size_).find(": ", lastKeyAt_);
        if (end != std::string_view::npos)
            where = " for " + std::string(data_ + lastKeyAt_, end - lastKeyAt_);
    }
    error_ = what + where + ": " + std::string(why);
}

// Also clears error(), so check that first. The buffer and its capacity are kept for the next
// document, which will overwrite what earlier text() views show.
std::string JsonWriter::TakeText() {
    std::string text(data_, size_);
    size_ = 0;
    open_.clear();
    oneLine_ = 0;
    afterKey_ = false;
    lastKeyAt_ = 0;
    error_.reset();
    return text;
}
