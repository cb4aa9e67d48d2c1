// The reader runs simdjson's On-Demand parser over the text: it indexes the text once and then walks
// it as the game asks, so a record is filled in one pass without building a tree first.
#include "platform/storage/JsonReader.h"

#include "platform/storage/JsonDocument.h"
#include "platform/storage/TextFile.h"

#include <algorithm>
#include <cassert>

static_assert(TextFile::kSpareCapacity >= simdjson::SIMDJSON_PADDING,
              "TextFile must leave room for the JSON parser's padding");

namespace {
// A parser keeps its buffers from one text to the next. Sharing one per thread spares a large read
// the page faults of fresh buffers, which cost as much as the parse itself; the price is that the
// buffers of the largest text read so far stay allocated.
thread_local std::unique_ptr<od::parser> tSpareParser;

// The first byte that is not part of valid UTF-8, for the error's position.
const char* FirstBadUtf8(const char* begin, const char* end) {
    const auto* p = reinterpret_cast<const unsigned char*>(begin);
    const auto* e = reinterpret_cast<const unsigned char*>(end);
    while (p < e) {
        unsigned char c = *p;
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || e - p <= extra) return reinterpret_cast<const char*>(p);
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) return reinterpret_cast<const char*>(p);
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        bool overlong =
            (extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
        if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return reinterpret_cast<const char*>(p);
        p += extra + 1;
    }
    return end;
}

std::string Describe(simdjson::error_code code) {
    using namespace simdjson;
    switch (code) {
    case EMPTY:
        return "the text is empty";
    case UTF8_ERROR:
        return "the text is not valid UTF-8";
    case UNCLOSED_STRING:
        return "a string is not closed";
    case INCOMPLETE_ARRAY_OR_OBJECT:
        return "the text ends before every object and array is closed";
    case TAPE_ERROR:
        return "malformed JSON: a comma, colon, bracket or value is missing or misplaced";
    case NUMBER_ERROR: // a malformed one is found by the grammar first
        return "a number beyond double range";
    case NUMBER_OUT_OF_RANGE:
        return "a number out of range";
    case STRING_ERROR:
        return "a malformed string escape";
    case UNESCAPED_CHARS:
        return "a string holds a control character unescaped";
    case T_ATOM_ERROR:
    case F_ATOM_ERROR:
    case N_ATOM_ERROR:
        return "a malformed true, false or null";
    case DEPTH_ERROR:
        return "objects and arrays nested too deeply";
    case TRAILING_CONTENT:
        return "unexpected text after the end of the top value";
    case CAPACITY:
        return "the text is too large";
    default:
        return std::string("the parser failed: ") + error_message(code);
    }
}

// The parser's complaints about the text itself, whose place and cause the grammar finds exactly.
bool IsSyntaxError(simdjson::error_code code) {
    using namespace simdjson;
    switch (code) {
    case EMPTY:
    case TAPE_ERROR:
    case INCOMPLETE_ARRAY_OR_OBJECT:
    case T_ATOM_ERROR:
    case F_ATOM_ERROR:
    case N_ATOM_ERROR:
    case NUMBER_ERROR:
    case STRING_ERROR:
    case UNCLOSED_STRING:
    case UNESCAPED_CHARS:
    case TRAILING_CONTENT:
    case DEPTH_ERROR:
        return true;
    default:
        return false;
    }
}

bool IsSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}
} // namespace

std::string KeyBefore(const char* begin, const char* value) {
    const char* p = value;
    auto skipSpace = [&] {
        while (p > begin && IsSpace(p[-1]))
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

JsonReader::Impl::Impl()
    : parser(tSpareParser ? std::move(tSpareParser) : std::make_unique<od::parser>()),
      pending(simdjson::DEFAULT_MAX_DEPTH + 2, nullptr) {}

JsonReader::Impl::~Impl() {
    if (!tSpareParser) tSpareParser = std::move(parser);
}

bool JsonReader::Impl::CheckSkipSlowly(JsonReader& reader, const Skip& skip, const char* stop) {
    JsonGrammar grammar(begin(), end());
    if (grammar.Members(skip.from, skip.mode, stop)) return true;
    FailGrammar(reader, *grammar.error());
    return false;
}

void JsonReader::Impl::FailGrammar(JsonReader& reader, const JsonGrammar::Error& e) {
    reader.Fail(e.at, KeyBefore(begin(), e.at) + e.what);
}

JsonReader::JsonReader(std::string text, std::string source)
    : impl_(std::make_unique<Impl>()), source_(std::move(source)) {
    Impl& m = *impl_;
    m.length = text.size();
    text.resize(m.length + simdjson::SIMDJSON_PADDING, '\0');
    m.text = std::move(text);
    simdjson::error_code code = m.parser->iterate(m.text.data(), m.length, m.text.size()).get(m.document);
    if (code == simdjson::UTF8_ERROR)
        Fail(FirstBadUtf8(m.begin(), m.end()), Describe(code));
    else if (code)
        FailCode(code, m.begin(), "");
}

JsonReader::~JsonReader() = default;

JsonValue JsonReader::Root() {
    assert(!impl_->rootTaken && "Root() is asked for once per reader");
    impl_->rootTaken = true;
    JsonValue v;
    v.reader_ = this;
    v.kind_ = failed() ? JsonValue::Kind::Absent : JsonValue::Kind::Root;
    return v;
}

std::optional<JsonError> JsonReader::Finish() {
    Impl& m = *impl_;
    if (!failed() && m.rootTaken) {
        std::string_view rest;
        simdjson::error_code code = simdjson::SUCCESS;
        if (m.rootObject) {
            if (m.CheckSkip(*this, m.SkipFrom(m.rootDepth), nullptr)) code = CheckRest(*m.rootObject);
        } else if (m.rootArray) {
            // an array left before its end: check the whole text, as this is rare
            JsonGrammar grammar(m.begin(), m.end());
            if (m.document.current_depth() > 0 && !grammar.Document())
                m.FailGrammar(*this, *grammar.error());
            else
                code = m.rootArray->raw_json().get(rest);
        }
        if (code) FailCode(code, nullptr, "");
        const char* trailing = nullptr;
        if (!failed() && m.document.current_location().get(trailing) == simdjson::SUCCESS)
            FailCode(simdjson::TRAILING_CONTENT, trailing, "");
    }
    return error_;
}

void JsonReader::Fail(const char* at, std::string_view what) {
    if (error_) return;
    Impl& m = *impl_;
    if (!at && m.document.current_location().get(at) != simdjson::SUCCESS) at = m.end();
    at = std::clamp(at, m.begin(), m.end());
    JsonError e;
    e.line = 1 + static_cast<int>(std::count(m.begin(), at, '\n'));
    const char* lineStart = at;
    while (lineStart > m.begin() && lineStart[-1] != '\n')
        --lineStart;
    e.column = 1 + static_cast<int>(at - lineStart);
    e.message =
        source_ + ":" + std::to_string(e.line) + ":" + std::to_string(e.column) + ": " + std::string(what);
    error_ = std::move(e);
}

void JsonReader::FailCode(int code, const char* at, std::string_view context) {
    auto c = static_cast<simdjson::error_code>(code);
    if (IsSyntaxError(c) && !failed()) {
        // The parser's place for these is often where it gave up, not where the damage is.
        JsonGrammar grammar(impl_->begin(), impl_->end());
        if (!grammar.Document()) {
            impl_->FailGrammar(*this, *grammar.error());
            return;
        }
    }
    Fail(at, std::string(context) + Describe(c));
}

void JsonReader::FailMissing(const char* object, std::string_view key) {
    Fail(object, "missing \"" + std::string(key) + "\" in this object");
}
