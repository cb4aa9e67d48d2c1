// Reading records: the driving record's text form, every kind of member, and malformed texts, each of
// which must come back as an error naming the source and a position, never as a crash.
#include "platform/storage/JsonReader.h"

#include "StorageFixture.h"

#include "platform/storage/JsonWriter.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <random>
#include <vector>

namespace {
// The driving record's shape, cut down to what these tests need.
struct Sample {
    Vector3 position{};
    Vector3 rotation{};
    // One listing of names and member pointers serves both directions: the same Describe is used
    // when JsonWriter writes a Sample and when JsonReader reads it, so a member left out here
    // would be neither written nor missed.
    template <class F> static void Describe(F& f) {
        f.Field("position", &Sample::position);
        f.Field("rotation", &Sample::rotation);
    }
    bool operator==(const Sample&) const = default;
};

struct Drive {
    std::vector<Sample> record_array;
    template <class F> static void Describe(F& f) { f.Field("record_array", &Drive::record_array); }
    bool operator==(const Drive&) const = default;
};

struct DriveSet {
    // The length is fixed, so a text has to bring exactly five elements; fewer or more are an
    // error, as the weights cases below show for an array of three.
    std::array<Drive, 5> recordDataArray;
    template <class F> static void Describe(F& f) { f.Field("recordDataArray", &DriveSet::recordDataArray); }
    bool operator==(const DriveSet&) const = default;
};

struct Part {
    DriveSet straightModeData;
    DriveSet reverseModeData;
    template <class F> static void Describe(F& f) {
        f.Field("straightModeData", &Part::straightModeData);
        f.Field("reverseModeData", &Part::reverseModeData);
    }
    bool operator==(const Part&) const = default;
};

// The negative value makes the round trip cover an enumerator below zero.
enum class Gear { drive = 1, reverse = -1 };

// One member of every kind the reader and writer support.
struct Everything {
    bool flag = false;
    int32_t count = 0;
    int16_t small = 0;
    Gear gear = Gear::drive;
    float speed = 0;
    std::string name;
    Vector3 spot{};
    // Takes as many elements as the text has, unlike weights, which needs exactly three.
    std::vector<int> marks;
    std::array<float, 3> weights{};
    std::vector<Sample> samples;
    template <class F> static void Describe(F& f) {
        f.Field("flag", &Everything::flag);
        f.Field("count", &Everything::count);
        f.Field("small", &Everything::small);
        f.Field("gear", &Everything::gear);
        f.Field("speed", &Everything::speed);
        f.Field("name", &Everything::name);
        f.Field("spot", &Everything::spot);
        f.Field("marks", &Everything::marks);
        f.Field("weights", &Everything::weights);
        f.Field("samples", &Everything::samples);
    }
    bool operator==(const Everything&) const = default;
};

// The values sit at awkward places: the lowest 32-bit int, a negative zero, a subnormal float, a
// name with quotes to escape and a character of several bytes. MalformedTextsGiveAnError searches
// the written text for pieces such as "small": -300, so changing a value here means changing those
// cases as well.
Everything Filled() {
    Everything e;
    e.flag = true;
    // Written as a subtraction because 2147483648 does not fit a 32-bit int, so negating it would
    // not give an int constant.
    e.count = -2147483647 - 1;
    e.small = -300;
    e.gear = Gear::reverse;
    e.speed = -0.0f;
    e.name = "Player1 \"quoted\" ✓";
    e.spot = {1.5f, -2.25f, 1e-40f};
    e.marks = {3, 1, 2};
    e.weights = {0.1f, 0.2f, 0.7f};
    e.samples = {{{1, 2, 3}, {0, 90, 0}}, {{4, 5, 6}, {359.5f, 0, 0.001f}}};
    return e;
}

// The tests that edit this text rely on how JsonWriter lays it out, such as the space after a
// colon and the line break and indent before a closing bracket.
std::string Text(const Everything& e) {
    JsonWriter w;
    w.Write(e);
    return w.TakeText();
}

// Reads `text` as T and expects an error that names the source with a line and column.
template <class T> JsonError ExpectError(const std::string& text, const T& sentinel) {
    // A read has to be all or nothing. The target starts equal to sentinel, so the comparison at
    // the end catches a failed read that has changed it.
    T out = sentinel;
    std::optional<JsonError> error = JsonReader(text, "broken.json").Read(out);
    EXPECT_TRUE(error) << "accepted: " << text.substr(0, 200);
    if (!error) return {};
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix such as "broken.json:3:10: ".
    EXPECT_EQ(error->message.rfind("broken.json:" + std::to_string(error->line) + ":" +
                                       std::to_string(error->column) + ": ",
                                   0),
              0u)
        << error->message;
    EXPECT_GE(error->line, 1);
    EXPECT_GE(error->column, 1);
    EXPECT_TRUE(out == sentinel) << "a failed read left its target changed: " << text.substr(0, 200);
    return *error;
}
} // namespace

TEST(JsonReaderTest, TheDrivingRecordTextFormReadsIntoItsRecord) {
    const std::string text = R"({"straightModeData": {"recordDataArray": [
    {"record_array": [
        {"position": {"x": 12.5, "y": 0.25, "z": -3.0}, "rotation": {"x": 0.0, "y": 90.0, "z": 0.0}}
    ]},
    {"record_array": []},
    {"record_array": []},
    {"record_array": []},
    {"record_array": []}
]},
 "reverseModeData": {"recordDataArray": [
    {"record_array": []},
    {"record_array": []},
    {"record_array": []},
    {"record_array": []},
    {"record_array": []}
]}})";
    Part part;
    // Read answers an empty optional on success, hence ASSERT_FALSE for a read that must work.
    ASSERT_FALSE(JsonReader(text, "data_body").Read(part));
    const auto& slots = part.straightModeData.recordDataArray;
    // Has to stop the test on failure, since the next check takes element 0.
    ASSERT_EQ(slots[0].record_array.size(), 1u);
    EXPECT_EQ(slots[0].record_array[0], (Sample{{12.5f, 0.25f, -3.0f}, {0.0f, 90.0f, 0.0f}}));
    for (int i = 1; i < 5; ++i)
        EXPECT_TRUE(slots[i].record_array.empty());
    for (const Drive& d : part.reverseModeData.recordDataArray)
        EXPECT_TRUE(d.record_array.empty());

    JsonWriter w;
    w.Write(part);
    Part again;
    // This read goes through the writer's own layout instead of the one above, and must still give
    // an equal record.
    ASSERT_FALSE(JsonReader(w.TakeText(), "rewritten").Read(again));
    EXPECT_EQ(again, part);
}

TEST(JsonReaderTest, EveryKindOfMemberRoundTrips) {
    Everything e = Filled();
    Everything back;
    ASSERT_FALSE(JsonReader(Text(e), "everything").Read(back));
    EXPECT_EQ(back, e);
    // The comparison above cannot see a lost sign, since -0.0f == 0.0f holds.
    EXPECT_TRUE(std::signbit(back.speed));
}

TEST(JsonReaderTest, MembersMayComeInAnyOrderAndUnknownOnesAreSkipped) {
    const std::string text = R"({"rotation": {"z": 3, "y": 2, "x": 1, "w": [1, {"deep": [[]]}]},
        "comment": "written by hand", "position": {"x": -1, "y": -2e0, "z": -3.5E+1}, "extra": null})";
    Sample s;
    // The axes of "rotation" come as z, y, x, followed by an unknown "w" whose nested value has to
    // be stepped over whole. The exponent forms are plain numbers too: -2e0 gives -2 and -3.5E+1
    // gives -35.
    ASSERT_FALSE(JsonReader(text, "by hand").Read(s));
    EXPECT_EQ(s, (Sample{{-1, -2, -35}, {1, 2, 3}}));
}

TEST(JsonReaderTest, FindLooksForAnOptionalMemberAndIsNullConsumesNull) {
    JsonReader reader(R"({"countdown": 45, "hint": null, "name": "x"})", "layout");
    JsonObject o = reader.Root().GetObject();
    // A member that Find does not meet gives a value that tests false. That is not an error, so
    // Finish at the end of the test still reports none.
    EXPECT_FALSE(o.Find("lives"));
    JsonValue countdown = o.Find("countdown");
    ASSERT_TRUE(countdown);
    EXPECT_EQ(countdown.GetInt(), 45);
    EXPECT_TRUE(o.Field("hint").IsNull());
    // On a value other than null IsNull just answers false. "name" is then left unread, which is
    // no error either.
    EXPECT_FALSE(o.Field("name").IsNull());
    EXPECT_FALSE(reader.Finish());
}

TEST(JsonReaderTest, AnErrorNamesTheSourceLineColumnAndMember) {
    const std::string text = "{\n  \"position\": {\"x\": 1.0,\n    \"y\": \"2.0\", \"z\": 3.0},\n"
                             "  \"rotation\": {\"x\": 0, \"y\": 0, \"z\": 0}\n}";
    JsonError e = ExpectError(text, Sample{});
    // On the third line the four spaces, "y", the colon and a space take nine columns, so the
    // string starts at column 10. Lines and columns count from 1.
    EXPECT_EQ(e.line, 3);
    EXPECT_EQ(e.column, 10);
    EXPECT_EQ(e.message, "broken.json:3:10: \"y\": expected a number, found a string");

    JsonError missing =
        ExpectError(std::string(R"({"position": {"x": 1, "z": 2}, "rotation": {}})"), Sample{});
    // Both members are short of axes, but the first one met is reported. Its position is that of
    // the brace opening the object: the text before that brace fills columns 1 to 13.
    EXPECT_NE(missing.message.find("missing \"y\""), std::string::npos) << missing.message;
    EXPECT_EQ(missing.column, 14) << "at the object that lacks it";
}

TEST(JsonReaderTest, MalformedTextsGiveAnError) {
    const Everything sentinel = Filled();
    const std::string good = Text(sentinel);
    // Changes the first occurrence only, and fails the test when the piece is not there. Otherwise
    // a new writer layout would leave the text unbroken, and the case would no longer try what its
    // name says.
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? t : t.replace(at, from.size(), to);
    };
    // The range cases each lie outside their member's type: 2147483648 is one above the largest
    // 32-bit int, 40000 is above 32767, 3.5e38 is above the largest float of about 3.4028235e38,
    // and 1e400 is beyond a double. The bracket runs are so long that a reader recursing once per
    // level without a bound could run out of stack. The weights cases take away or add one element
    // of the three.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"only spaces", "   \n "},
        {"truncated in a number", good.substr(0, good.find("1.5") + 2)},
        {"truncated in a string", good.substr(0, good.find("quoted"))},
        {"last brace missing", good.substr(0, good.rfind('}'))},
        {"a string for a number", replace("\"speed\": -0.0", "\"speed\": \"fast\"")},
        {"an array for an object", replace("\"spot\": {", "\"spot\": [")},
        {"null for a bool", replace("\"flag\": true", "\"flag\": null")},
        {"a fraction for an int", replace("\"count\": -2147483648", "\"count\": 1.5")},
        {"int beyond 32 bits", replace("\"count\": -2147483648", "\"count\": 2147483648")},
        {"int beyond 64 bits", replace("\"count\": -2147483648", "\"count\": 99999999999999999999")},
        {"int beyond 16 bits", replace("\"small\": -300", "\"small\": 40000")},
        {"float beyond float range", replace("\"speed\": -0.0", "\"speed\": 3.5e38")},
        {"number beyond double range", replace("\"speed\": -0.0", "\"speed\": 1e400")},
        {"deep nesting instead of a float",
         replace("\"speed\": -0.0", "\"speed\": " + std::string(100000, '[') + std::string(100000, ']'))},
        {"deep nesting never closed", std::string(100000, '[')},
        {"deep objects never closed",
         [] {
             // Depth has to be bounded for objects as it is for arrays, so this opens 50000 of
             // them, each as the value of "a" in the one before.
             std::string t;
             for (int i = 0; i < 50000; ++i)
                 t += "{\"a\":";
             return t;
         }()},
        {"a top-level array", "[" + good + "]"},
        {"a top-level number", "5"},
        {"missing comma", replace("\"flag\": true,", "\"flag\": true")},
        {"missing colon", replace("\"flag\": true", "\"flag\" true")},
        {"trailing comma in an array", replace("2\n    ]", "2,\n    ]")},
        {"leading zero", replace("\"small\": -300", "\"small\": 0300")},
        {"bare dot", replace("\"speed\": -0.0", "\"speed\": .5")},
        {"lone minus", replace("\"speed\": -0.0", "\"speed\": -")},
        {"NaN", replace("\"speed\": -0.0", "\"speed\": NaN")},
        {"Infinity", replace("\"speed\": -0.0", "\"speed\": Infinity")},
        {"single quotes", replace("\"name\"", "'name'")},
        {"a comment", replace("\"flag\": true,", "\"flag\": true, // set")},
        {"text after the end", good + " x"},
        {"two documents", good + good},
        {"invalid UTF-8", replace("Player1", "Play\xff"
                                             "er1")},
        {"a raw line break in a string", replace("Player1", "Play\ner1")},
        {"a bad escape", replace("Player1", "Play\\qer1")},
        {"two weights where three are wanted", replace("0.1,", "")},
        {"four weights", replace("0.1,", "0.1, 0.1,")},
        {"a missing member", replace("\"flag\": true,", "")},
        {"misspelt true", replace("true", "ture")},
        {"a stray number after a member", replace("\"z\": 1e-40", "\"z\": 1e-40 6")},
        {"a stray number before a record's closing brace", good.substr(0, good.rfind('}')) + " 6\n}"},
    };
    for (const auto& [name, text] : cases) {
        // Adds the case name to a failure reported inside ExpectError, which otherwise shows only
        // the start of the text.
        SCOPED_TRACE(name);
        ExpectError(text, sentinel);
    }

    // The literal is split after \xff because the e of "er1" is a hex digit and would be taken
    // into the escape.
    std::string badByte = replace("Player1", "Play\xff"
                                             "er1");
    size_t at = badByte.find('\xff');
    JsonError e = ExpectError(badByte, sentinel);
    // The difference already counts from 1: with the line break at index 40 and the bad byte at 52
    // the column is 12.
    EXPECT_EQ(e.column, static_cast<int>(at - badByte.rfind('\n', at))) << "the position of the bad byte";
}

TEST(JsonReaderTest, EveryTruncationOfARecordIsAnError) {
    const Everything sentinel = Filled();
    const std::string good = Text(sentinel);
    size_t end = good.size();
    while (end > 0 && good[end - 1] == '}')
        --end; // keeping every byte but closing braces is still short
    // Lengths run from 0, the empty text, up to end - 1. Each prefix is parsed from its start, so
    // the work grows with the square of the text's length; a much larger Filled would make this
    // test slow.
    for (size_t n = 0; n < end; ++n)
        ExpectError(good.substr(0, n), sentinel);
}

TEST(JsonReaderTest, DeletingAnyStructuralCharacterOfARecordIsAnError) {
    const Everything sentinel = Filled();
    const std::string good = Text(sentinel);
    for (size_t i = 0; i < good.size(); ++i) {
        // Characters inside strings are taken too. Removing one of the escaped quotes in the name
        // leaves \q or a backslash before a space, and neither is a legal escape, so these texts
        // are errors as well.
        if (std::string_view("{}[],:\"").find(good[i]) == std::string_view::npos) continue;
        // Starts from the whole text again, so just one byte is missing at a time.
        std::string broken = good;
        broken.erase(i, 1);
        SCOPED_TRACE("without byte " + std::to_string(i));
        ExpectError(broken, sentinel);
    }
}

TEST(JsonReaderTest, NumbersNarrowToTheNearestFloat) {
    // The last two texts are 1 + 2^-24, midway between 1 and the next float 1 + 2^-23, and a hair
    // above that. Converting the last one to double first would lose its final digit, land on the
    // tie and round down to 1.0f, so the rounding has to start from the decimal text. 16777217 is
    // midway too, between 16777216 and 16777218, and goes to the even one. Texts too small for a
    // float give a zero that keeps its sign.
    const std::pair<const char*, float> cases[] = {
        {"1e-50", 0.0f},
        {"-1e-50", -0.0f},
        {"3.40282356e38", 3.4028235e38f}, // above the largest float, but nearer to it than to 2^128
        {"16777217", 16777216.0f},
        {"0.1000000000000000000000000001", 0.1f},
        {"0.95000000000000000000", 0.95f},
        {"0.30000000000000000000001", 0.3f},
        {"1000000000.000000001", 1.0e9f},
        {"7.038531e-26", 7.038531e-26f},
        {"1.00000005960464477539062500", 1.0f}, // exactly halfway: ties go to even
        {"1.00000005960464477539062501", 1.00000012f},
    };
    for (auto [text, expected] : cases) {
        JsonReader reader(text, "number");
        float got = reader.Root().GetFloat();
        EXPECT_FALSE(reader.Finish()) << text;
        // Compared by bits so that the sign of a zero counts.
        EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(expected)) << text;
    }
}

namespace {
struct Known {
    // With a single member known, each other name in a text is an unknown one that a read has to
    // check and step over.
    int known = 0;
    template <class F> static void Describe(F& f) { f.Field("known", &Known::known); }
    bool operator==(const Known&) const = default;
};

// JSON texts with the classic pitfalls of the grammar, each valid or not as RFC 8259 has it.
struct CorpusCase {
    const char* name;
    std::string text;
    // Whether the text alone should be accepted. For the nesting cases the reader's depth limit
    // decides, not the shape of the text: 2000 balanced brackets are refused and 500 are accepted.
    bool valid;
};

// Validity here is that of unread text: 1e400 counts as valid because it is well formed and
// nothing converts it, while reading it into a float is an error in MalformedTextsGiveAnError. The
// texts must also keep their verdict inside a larger one, so a new invalid case must not be one
// that the text around it could repair.
std::vector<CorpusCase> Corpus() {
    return {
        // structure
        {"trailing comma in an array", "[1,2,]", false},
        {"trailing comma in an object", R"({"a":1,})", false},
        {"double comma", "[1,,2]", false},
        {"leading comma", "[,1]", false},
        {"missing comma", "[1 2]", false},
        {"missing colon", R"({"a" 1})", false},
        {"missing value", R"({"a":})", false},
        {"colon in an array", "[1:2]", false},
        {"comma for a colon", R"({"a",1})", false},
        {"unquoted name", "{a:1}", false},
        {"number as a name", "{1:1}", false},
        {"single quotes", "['a']", false},
        {"unclosed array", "[1,2", false},
        {"unclosed object", R"({"a":1)", false},
        {"bracket closes a brace", "[1}", false},
        {"brace closes a bracket", R"({"a":1])", false},
        {"an extra closing bracket", "[1]]", false},
        {"nested too deeply", std::string(2000, '[') + std::string(2000, ']'), false},
        {"a comment", "[1 /* one */]", false},
        {"a line comment", "[1] // one", false},
        {"two values", "1 2", false},
        {"nothing", "", false},
        {"only white space", " \n\t ", false},
        {"a form feed as white space", "[\f1]", false},
        // numbers
        {"leading zero", "01", false},
        {"negative leading zero", "-01", false},
        {"two zeros", "00", false},
        {"bare dot", ".5", false},
        {"trailing dot", "1.", false},
        {"dot before the exponent", "1.e5", false},
        {"exponent without digits", "1e", false},
        {"exponent sign without digits", "1e+", false},
        {"plus sign", "+1", false},
        {"lone minus", "-", false},
        {"hexadecimal", "0x10", false},
        {"digit separator", "1_000", false},
        {"two dots", "1.5.2", false},
        {"NaN", "NaN", false},
        {"Infinity", "Infinity", false},
        {"minus Infinity", "-Infinity", false},
        // words
        {"truncated true", "tru", false},
        {"capitalised True", "True", false},
        {"truncated null", "nul", false},
        {"false with a tail", "falsey", false},
        {"undefined", "undefined", false},
        // strings
        {"unclosed string", R"("abc)", false},
        {"unknown escape", R"("\q")", false},
        {"hex escape", R"("\x41")", false},
        {"short unicode escape", R"("\u12")", false},
        {"bad hex digit", R"("\u12G4")", false},
        {"lone high surrogate", R"("\uD800")", false},
        {"lone low surrogate", R"("\uDC00")", false},
        {"high surrogate before a letter", R"("\uD800\u0041")", false},
        {"raw tab", "\"a\tb\"", false},
        {"raw line break", "\"a\nb\"", false},
        {"raw control byte", "\"a\x01z\"", false},
        {"backslash at the end", "\"abc\\", false},
        {"invalid UTF-8", "\"a\xff\"", false},
        // valid texts
        {"zero", "0", true},
        {"negative zero", "-0", true},
        {"every part of a number", "-0.0e-0", true},
        {"capital exponent", "1E+2", true},
        {"underflowing number", "123.456e-789", true},
        {"number beyond double range, unread", "1e400", true},
        {"empty string", R"("")", true},
        {"every escape", R"("\u00e9\n\"\\\/\b\f\r\t")", true},
        {"surrogate pair", R"("\uD834\uDD1E")", true},
        {"UTF-8 text", "\"✓ Größe\"", true},
        {"empty array", "[]", true},
        {"empty object", "{}", true},
        {"nested empties", "[[],{}]", true},
        {"empty name", R"({"":0})", true},
        {"nested mix", R"({"a":{"b":[1,{"c":null}]},"d":[true,false]})", true},
        {"white space everywhere", " [ 1 , { \"a\" : 2 } ] ", true},
        {"a repeated name", R"({"a":1,"a":2})", true},
        {"deep but within the limit", std::string(500, '[') + std::string(500, ']'), true},
    };
}
} // namespace

TEST(JsonReaderTest, TheCorpusIsJudgedAsTheGrammarHasItAtTheTopAndInEveryUnreadPlace) {
    for (const CorpusCase& c : Corpus()) {
        SCOPED_TRACE(c.name);
        {
            JsonReader reader(c.text, "top");
            // Skip passes over the value without converting it, so only the grammar is judged.
            // Finish then also refuses anything behind the value, as in "1 2".
            reader.Root().Skip();
            std::optional<JsonError> error = reader.Finish();
            EXPECT_EQ(!error, c.valid) << (error ? error->message : "accepted");
        }
        // The same text where a record never looks: behind the member it reads, before it, in an
        // element of an unread array, and beside the axes of a vector.
        const std::string placed[] = {
            R"({"known": 1, "extra": )" + c.text + R"(, "after": 2})",
            R"({"extra": )" + c.text + R"(, "known": 1})",
            R"({"known": 1, "extra": [0, )" + c.text + "]}",
        };
        // What follows a broken text must not mend it. The unclosed {"a":1 takes the outer
        // object's closing brace as its own, and the whole then ends with the outer object still
        // open. The empty text leaves a comma or a bracket where a value has to stand.
        for (const std::string& text : placed) {
            // A new record each time, so known can be 1 only if this read stored it.
            Known k;
            std::optional<JsonError> error = JsonReader(text, "embedded").Read(k);
            EXPECT_EQ(!error, c.valid)
                << text.substr(0, 120) << " -> " << (error ? error->message : "accepted");
            if (!error) {
                EXPECT_EQ(k.known, 1);
            }
        }
        Sample s;
        // The unknown "w" stands between x and y, so reading the vector means checking a value it
        // has no use for and then still finding the two axes after it.
        std::string vector = R"({"position": {"x": 1, "w": )" + c.text +
                             R"(, "y": 2, "z": 3}, "rotation": {"x": 0, "y": 0, "z": 0}})";
        std::optional<JsonError> error = JsonReader(vector, "vector").Read(s);
        EXPECT_EQ(!error, c.valid) << (error ? error->message : "accepted");
    }
}

TEST(JsonReaderTest, ARecordLeftHalfReadIsStillCheckedToItsEnd) {
    // The first element of "marks" is read, the rest left; the parser steps over the rest.
    const std::pair<const char*, bool> cases[] = {
        {R"({"marks": [1, 2, 3], "known": 1})", true},      {R"({"marks": [1, 2,, 3], "known": 1})", false},
        {R"({"marks": [1, [2, tru]], "known": 1})", false}, {R"({"marks": [1, {"a" 2}], "known": 1})", false},
        {R"({"known": 1, "marks": [1, 2, 01]})", false},
    };
    for (auto [text, valid] : cases) {
        JsonReader reader(text, "half");
        JsonObject o = reader.Root().GetObject();
        // Only the first element is taken. In [1, 2,, 3] the mistake comes after it, so it is
        // noticed only if the rest of the array is parsed when the reader moves on.
        for (JsonValue mark : o.Field("marks").GetArray()) {
            EXPECT_EQ(mark.GetInt(), 1);
            break;
        }
        // In the last case "known" stands before "marks", so Field has to find a member that is
        // earlier in the text than the one just read.
        int known = o.Field("known").GetInt();
        // A read by hand closes the object first and then the reader, whose Finish answers the
        // error met on the way, if there was one. The getters return plain values, so a result
        // such as known counts only once Finish has reported nothing.
        o.Finish();
        std::optional<JsonError> error = reader.Finish();
        EXPECT_EQ(!error, valid) << text << " -> " << (error ? error->message : "accepted");
        if (valid) {
            EXPECT_EQ(known, 1);
        }
    }
}

TEST(JsonReaderTest, ErrorsSayWhatWasFoundAndWhere) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The column is where the offending piece starts: in {"flag": tru} the word begins at 10, and
    // in the unknown escape case the backslash is at 12, though its string starts at 10. When the
    // text just stops, the column is one past the last byte, so the 13 bytes of the last case give
    // 14.
    const Case cases[] = {
        {"{\"flag\": tru}", "broken.json:1:10: \"flag\": expected true or false, found 'tru'"},
        {"{\"speed\": -}", "broken.json:1:11: \"speed\": expected a number, found '-'"},
        {"{\"speed\": -Infinity}", "broken.json:1:11: \"speed\": expected a number, found '-Infinity'"},
        {"{\"count\": 1.5}", "broken.json:1:11: \"count\": expected an integer, found a number with a "
                             "fraction or exponent '1.5'"},
        {"{\"name\": 5}", "broken.json:1:10: \"name\": expected a string, found the number '5'"},
        {"{\"flag\": true}\n  x",
         "broken.json:2:3: expected the end of the text after the top value, found 'x'"},
        {"{\"flag\": true} {}",
         "broken.json:1:16: expected the end of the text after the top value, found '{'"},
        {"{\"flag\": true, \"extra\": [1,,2]}", "broken.json:1:28: expected a value, found ','"},
        {"{\"flag\" true}", "broken.json:1:9: expected ':' after the member name, found 'true'"},
        {"{\"flag\": true,}", "broken.json:1:15: expected a member name in double quotes, found '}'"},
        {"{\"flag\": true \"x\": 1}", "broken.json:1:15: expected ',' or '}' after a member, found a string"},
        {"{\"name\": \"a\\qb\"}", "broken.json:1:12: a string holds the unknown escape '\\q'"},
        {"{\"name\": \"\\uDC00\"}", "broken.json:1:11: a string holds the lone surrogate '\\uDC00'"},
        {"{\"name\": \"a\tb\"}", "broken.json:1:12: a string holds the control byte 0x09 unescaped"},
        {"{\"flag\": true, \"extra\": 01}", "broken.json:1:25: \"extra\": a malformed number '01'"},
        {"{\"flag\": [1, 2}", "broken.json:1:15: expected ',' or ']' after an element, found '}'"},
        {"{\"flag\": true",
         "broken.json:1:14: expected ',' or '}' after a member, found the end of the text"},
    };
    for (const Case& c : cases) {
        // the record with the one member the text names
        std::string text = c.text;
        Everything e;
        JsonReader reader(text, "broken.json");
        JsonObject o = reader.Root().GetObject();
        // Reads just the member that the text names, because a read of the whole record would also
        // lack the other members and could report that instead. The loop stops at its first hit,
        // so a text naming two of these four would have only the one earlier in this list read.
        for (const char* member : {"speed", "count", "name", "flag"}) {
            if (text.find(member) == std::string::npos) continue;
            JsonValue v = o.Field(member);
            // member is a plain pointer; the std::string on the other side makes this compare
            // characters instead of addresses.
            if (member == std::string("speed")) v.Read(e.speed);
            if (member == std::string("count")) v.Read(e.count);
            if (member == std::string("name")) v.Read(e.name);
            if (member == std::string("flag")) v.Read(e.flag);
            break;
        }
        o.Finish();
        std::optional<JsonError> error = reader.Finish();
        // Stops the test when there is no error, because the next line looks into it.
        ASSERT_TRUE(error) << text;
        EXPECT_EQ(error->message, c.message) << text;
    }
}

TEST(JsonReaderTest, NumbersBeyondFloatRangeAreRefusedAndThoseThatRoundToItsEdgeAreNot) {
    // nullopt marks a text that has to be refused. The border is
    // 340282356779733661637539395458142568448, midway between the largest float and 2^128. The
    // text ending in 447 is one below it and rounds down to the largest float; the midpoint itself
    // is a tie, which goes to infinity and is refused. The long texts starting 0.1000 have more
    // digits than a 64-bit integer can hold, and check that the exponent still comes out right:
    // with e39 the result is 1e38.
    const std::pair<const char*, std::optional<float>> cases[] = {
        {"0.1000000000000000000001e40", std::nullopt}, // more than 19 digits after "0.", beyond range
        {"-0.1000000000000000000001e40", std::nullopt},
        {"0.1000000000000000000001e39", 1e38f},
        {"0.1000000000000000000001e38", 1e37f},
        {"0.1000000000000000000001e-30", 1e-31f},
        {"0.10000000000000000000000000000001e-400", 0.0f},
        {"3.4028235677973366e38", 3.4028234663852886e38f}, // rounds down to the largest float
        {"-3.4028235677973366e38", -3.4028234663852886e38f},
        {"3.40282356779733661637539395458142568447e38", 3.4028234663852886e38f},
        {"3.40282356779733661637539395458142568448e38", std::nullopt}, // exactly halfway: to infinity
        {"3.4028235677973367e38", std::nullopt},
        {"3.4028234663852886e38", 3.4028234663852886e38f},
        {"3.5e38", std::nullopt},
        {"1e39", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        JsonReader reader(text, "number");
        // Whether got means anything is known only after Finish has told if the number was
        // accepted.
        float got = reader.Root().GetFloat();
        std::optional<JsonError> error = reader.Finish();
        if (!expected) {
            ASSERT_TRUE(error) << text << " read as " << got;
            EXPECT_NE(error->message.find("beyond float range"), std::string::npos) << error->message;
            // A refused text has no float to compare; the second loop tries it as an axis.
            continue;
        }
        ASSERT_FALSE(error) << text << ": " << error->message;
        EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(*expected))
            << text << " read as " << got;
        // the same number as a vector's axis, which takes a path of its own
        Vector3 v =
            JsonReader(std::string(R"({"x": )") + text + R"(, "y": 0, "z": 0})", "axis").Root().GetVector3();
        EXPECT_EQ(std::bit_cast<uint32_t>(v.x), std::bit_cast<uint32_t>(*expected)) << text;
    }
    // The refused numbers once more, now as an axis inside a record: the whole Read has to fail
    // instead of storing an infinity.
    for (const auto& [text, expected] : cases) {
        if (expected) continue;
        Sample s;
        std::optional<JsonError> error =
            JsonReader(std::string(R"({"position": {"x": )") + text +
                           R"(, "y": 0, "z": 0}, "rotation": {"x": 0, "y": 0, "z": 0}})",
                       "axis")
                .Read(s);
        EXPECT_TRUE(error) << text;
    }
}

namespace {
// A sample read member by member through Field, the search that takes members in any order: the
// answer a Describe read must give, whichever way it walks the text.
std::optional<JsonError> ReadThroughField(const std::string& text, Sample& out) {
    JsonReader reader(text, "broken.json");
    JsonObject o = reader.Root().GetObject();
    // Collected in a local and copied out only after Finish has found no error, so a failed read
    // leaves out as it was, which is also what Read promises for its target.
    Sample s;
    // The members are asked for in this order whatever order the text has, so with "rotation"
    // first the second search has to reach back.
    s.position = o.Field("position").GetVector3();
    s.rotation = o.Field("rotation").GetVector3();
    o.Finish();
    if (std::optional<JsonError> error = reader.Finish()) return error;
    out = s;
    return std::nullopt;
}

// Adds only the braces. Commas are left to the caller, which lets a case leave one out or put one
// too many.
std::string SampleText(const std::string& members) {
    return "{" + members + "}";
}
} // namespace

TEST(JsonReaderTest, ARecordReadsTheSameWhateverItsMemberOrderAndWhateverIsWrongWithIt) {
    const std::string p = R"("position": {"x": 1.5, "y": -0.0, "z": 1e-40})";
    const std::string r = R"("rotation": {"x": 359.99997, "y": 3.4028235e38, "z": -2.5E+1})";
    const std::string extra = R"("note": {"by": "hand", "marks": [1, 2.5, true, null]})";
    const std::string cases[] = {
        SampleText(p + ", " + r),
        SampleText(r + ", " + p),
        SampleText(extra + ", " + p + ", " + r),
        SampleText(p + ", " + extra + ", " + r),
        SampleText(p + ", " + r + ", " + extra),
        SampleText(p + ", " + p + ", " + r),
        SampleText(p + ", " + r + ", " + p),
        SampleText(p + ", " + r + ", " + r),
        SampleText(p + ", \"rotation\": null, " + r),
        SampleText(p),
        SampleText(r),
        SampleText(extra + ", " + p),
        SampleText(""),
        SampleText(p + ", \"rotation\": [1, 2, 3]"),
        SampleText(p + ", \"rotation\": {\"x\": 1, \"y\": 2}"),
        SampleText(p + ", \"rotation\": {\"x\": 1, \"y\": 2, \"z\": 1e39}"),
        SampleText(p + ", \"rotation\": {\"x\": 1, \"y\": 2, \"z\": 01}"),
        SampleText(p + ", \"rotation\": {\"x\": 1, \"y\": 2, \"z\": 1.}"),
        SampleText(p + ", \"rotation\": {\"x\": 1, \"y\": 2, \"z\": 1x}"),
        SampleText(p + ", \"rotation\": {\"x\": 1, \"y\": 2, \"z\": -}"),
        SampleText(p + ", \"rotation\": {\"x\": 1, \"y\": 2, \"z\": \"3\"}"),
        SampleText(p + ", \"note\": [1, 2,], " + r),
        SampleText(p + ", \"note\": tru, " + r),
        SampleText(p + ", " + r + ", \"note\": {\"a\" 1}"),
        SampleText(p + " " + r),
        SampleText(p + ", " + r + ","),
        SampleText("\"positio\\u006e\": {\"x\": 1, \"y\": 2, \"z\": 3}, " + r),
        SampleText(p + ", \"Rotation\": {\"x\": 1, \"y\": 2, \"z\": 3}"),
    };
    for (const std::string& text : cases) {
        // Both targets start from 7s, a value that none of the texts holds, so a member that one
        // way left unset would show.
        Sample byField{{7, 7, 7}, {7, 7, 7}};
        Sample described = byField;
        std::optional<JsonError> expected = ReadThroughField(text, byField);
        std::optional<JsonError> got = JsonReader(text, "broken.json").Read(described);
        // The text behind this check is built only when it fails. Exactly one of the two then
        // holds an error, so there is a message to print.
        ASSERT_EQ(got.has_value(), expected.has_value()) << text << "\n"
                                                         << (got ? got->message : expected->message);
        if (got) {
            // Line and column are part of the message, so both ways have to stop at the same place
            // as well as for the same reason.
            EXPECT_EQ(got->message, expected->message) << text;
            continue;
        }
        // The -0.0 in p would pass as 0.0 under ==, so all six floats are compared by their bits.
        auto bitsOf = [](const Sample& s) {
            return std::array{std::bit_cast<uint32_t>(s.position.x), std::bit_cast<uint32_t>(s.position.y),
                              std::bit_cast<uint32_t>(s.position.z), std::bit_cast<uint32_t>(s.rotation.x),
                              std::bit_cast<uint32_t>(s.rotation.y), std::bit_cast<uint32_t>(s.rotation.z)};
        };
        EXPECT_EQ(bitsOf(described), bitsOf(byField)) << text;
    }
}

TEST(JsonReaderTest, AVectorsAxesReadAsTheNearestFloatToTheirText) {
    // The axes have a reading of their own; each text must give the float that from_chars gives.
    std::vector<std::string> texts = {
        "0", "-0", "-0.0", "0.0000000", "1", "123456789", "-60", "359.99997", "0.30000001", "1e-40",
        "1.4e-45", "1.17549435e-38", "3.4028235e38", "1E+2", "2.5e-3", "12345678901234567890",
        "1234567890123456789", "0.1234567890123456789", "1.00000005960464477539062500",
        "1.00000005960464477539062501", "1.0000000596046447753906249", "9999999999999999999e-22", "1e22",
        "1e-22", "1e23", "8388608.5", "16777217", "33554434.99999999", "4.7019774e-38",
        // halfway between two floats, or within a hair of it
        "1125.775695800781250", "14.69727087020874023", "1.288379371166229248", "248087.86718750000",
        "32049277.000000000"};
    // The fixed seed gives the same random bits on each run, so a text that fails comes up again.
    std::mt19937 rng(17);
    // 0x7F7FFFFF is the bit pattern of the largest finite float, and infinity is the next one. The
    // range therefore takes in zero, the subnormals and all positive finite floats, but no
    // infinity or NaN.
    std::uniform_int_distribution<uint32_t> bits(0, 0x7F7FFFFF);
    for (int i = 0; i < 3000; ++i) {
        // the shortest text of random floats, as JsonWriter writes them, and those digits cut short
        char buffer[64];
        float f = std::bit_cast<float>(bits(rng));
        // Without a format or precision to_chars gives the shortest digits that read back as the
        // same float. It writes no terminating null, so the string is built from the range between
        // buffer and end.
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, f);
        texts.emplace_back(buffer, end);
        // to_string writes six decimals, and the cut keeps 3 to 19 characters. At i = 20 the sign
        // is turned negative and 6 characters are kept, so -12.345678 would become -12.34.
        texts.push_back(std::to_string(static_cast<double>(f) * (i % 2 ? 1 : -1)).substr(0, 3 + i % 17));
    }
    for (const std::string& text : texts) {
        float expected = 0.0f;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), expected);
        // Passes over texts that allow no comparison: those from_chars does not take whole or
        // finds out of range, and those the cut left ending in a dot, such as "12.", which
        // from_chars accepts and JSON does not.
        if (ec != std::errc() || end != text.data() + text.size() || text.back() == '.') continue;
        Vector3 v{};
        JsonReader reader("{\"x\": " + text + ", \"y\": 0, \"z\": 0}", "axis");
        v = reader.Root().GetVector3();
        ASSERT_FALSE(reader.Finish()) << text;
        EXPECT_EQ(std::bit_cast<uint32_t>(v.x), std::bit_cast<uint32_t>(expected))
            << text << " read as " << v.x;
    }
}

TEST(JsonReaderTest, AVectorsMalformedAxisIsTheErrorAPlainNumberWouldBe) {
    // The last text, 1e-46, is too small for a float but no error: it becomes zero, and both ways
    // have to accept it. In 1,5e the comma ends the number 1, and the mistake is then the 5 where
    // a member name has to stand.
    const char* texts[] = {"01",   "1.",   "-",    "1x",    "1.5.5", "1e",  "1e+",  "--1",   "+1",   ".5",
                           "1e5x", "0x10", "1,5e", "\"3\"", "tru",   "[1]", "1e39", "-1e39", "1e-46"};
    for (const char* text : texts) {
        std::string members = std::string("\"x\": ") + text + ", \"y\": 0, \"z\": 0";
        JsonReader axes("{" + members + "}", "broken.json");
        // The vector is dropped on purpose; the error stays with the reader until Finish hands it
        // out.
        axes.Root().GetVector3();
        std::optional<JsonError> got = axes.Finish();
        JsonReader plain("{" + members + "}", "broken.json");
        JsonObject o = plain.Root().GetObject();
        float x = o.Field("x").GetFloat();
        // y and z are read as well, though their values are not used, so that this way asks for
        // the same members as GetVector3 does.
        o.Field("y").GetFloat();
        o.Field("z").GetFloat();
        o.Finish();
        std::optional<JsonError> expected = plain.Finish();
        // Agreement is all that is asked here, so a text that both accept passes without a message
        // to compare.
        ASSERT_EQ(got.has_value(), expected.has_value()) << text << " read as " << x;
        if (got) {
            EXPECT_EQ(got->message, expected->message) << text;
        }
    }
}
