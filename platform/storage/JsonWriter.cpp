// The writer appends straight into one growing buffer: a maximal driving record is tens of megabytes,
// so the per-value work is kept to a few stores and one std::to_chars call.
#include "platform/storage/JsonWriter.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstring>

#include <simdjson.h>

namespace {
constexpr size_t kIndent = 4;
constexpr char kSpaces[] = "                                                                "
                           "                                                                ";
constexpr size_t kSpaceCount = sizeof(kSpaces) - 1;
} // namespace

JsonWriter::JsonWriter() {
    buffer_.resize(4096);
}

char* JsonWriter::Room(size_t bytes) {
    if (size_ + bytes > buffer_.size()) buffer_.resize(std::max(buffer_.size() * 2, size_ + bytes));
    return buffer_.data() + size_;
}

void JsonWriter::Append(std::string_view text) {
    std::memcpy(Room(text.size()), text.data(), text.size());
    size_ += text.size();
}

void JsonWriter::NewLine(bool afterSibling) {
    size_t spaces = open_.size() * kIndent;
    char* p = Room(spaces + 2);
    if (afterSibling) *p++ = ',';
    *p++ = '\n';
    for (size_t left = spaces; left > 0;) {
        size_t n = std::min(left, kSpaceCount);
        std::memcpy(p, kSpaces, n);
        p += n;
        left -= n;
    }
    size_ = static_cast<size_t>(p - buffer_.data());
}

void JsonWriter::BeforeValue() {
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
    open_.pop_back();
    if (count > 0) NewLine(false);
    Append("}");
}

void JsonWriter::EndArray() {
    assert(!open_.empty() && !open_.back().isObject && "EndArray() without a matching BeginArray()");
    size_t count = open_.back().count;
    open_.pop_back();
    if (count > 0) NewLine(false);
    Append("]");
}

void JsonWriter::Key(std::string_view key) {
    assert(!open_.empty() && open_.back().isObject && !afterKey_ &&
           "Key() belongs directly inside an object, once before each value");
    NewLine(open_.back().count++ > 0);
    lastKeyAt_ = size_;
    WriteString(key);
    Append(": ");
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
    char* p = Room(24);
    size_ = static_cast<size_t>(std::to_chars(p, p + 24, v).ptr - buffer_.data());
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
    char* end = std::to_chars(p, p + 30, v).ptr;
    // An integral float prints as "3" or "-0": add ".0" so every reader takes it as a float and
    // negative zero keeps its sign.
    if (std::find_if(p, end, [](char c) { return c == '.' || c == 'e'; }) == end) {
        *end++ = '.';
        *end++ = '0';
    }
    size_ = static_cast<size_t>(end - buffer_.data());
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
    static constexpr char kHex[] = "0123456789abcdef";
    char* p = Room(s.size() * 6 + 2);
    *p++ = '"';
    for (char c : s) {
        auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            *p++ = '\\';
            *p++ = c;
        } else if (u >= 0x20) {
            *p++ = c;
        } else if (c == '\n') {
            *p++ = '\\';
            *p++ = 'n';
        } else if (c == '\t') {
            *p++ = '\\';
            *p++ = 't';
        } else if (c == '\r') {
            *p++ = '\\';
            *p++ = 'r';
        } else {
            std::memcpy(p, "\\u00", 4);
            p[4] = kHex[u >> 4];
            p[5] = kHex[u & 15];
            p += 6;
        }
    }
    *p++ = '"';
    size_ = static_cast<size_t>(p - buffer_.data());
}

void JsonWriter::SetError(const std::string& what, std::string_view why) {
    if (error_) return;
    std::string where;
    if (!open_.empty() && open_.back().isObject && lastKeyAt_ < size_) {
        size_t end = std::string_view(buffer_.data(), size_).find(": ", lastKeyAt_);
        if (end != std::string_view::npos)
            where = " for " + std::string(buffer_.data() + lastKeyAt_, end - lastKeyAt_);
    }
    error_ = what + where + ": " + std::string(why);
}

std::string JsonWriter::TakeText() {
    buffer_.resize(size_);
    std::string text = std::move(buffer_);
    *this = JsonWriter();
    return text;
}
