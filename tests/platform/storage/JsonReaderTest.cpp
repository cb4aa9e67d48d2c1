// Reading records: the driving record's text form, every kind of member, and malformed texts, each of
// which must come back as an error naming the source and a position, never as a crash.
#include "platform/storage/JsonReader.h"

#include "StorageFixture.h"

#include "platform/storage/JsonWriter.h"

#include <array>
#include <bit>
#include <cmath>
#include <vector>

namespace {
// The driving record's shape, cut down to what these tests need.
struct Sample {
    Vector3 position{};
    Vector3 rotation{};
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

Everything Filled() {
    Everything e;
    e.flag = true;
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

std::string Text(const Everything& e) {
    JsonWriter w;
    w.Write(e);
    return w.TakeText();
}

// Reads `text` as T and expects an error that names the source with a line and column.
template <class T> JsonError ExpectError(const std::string& text, const T& sentinel) {
    T out = sentinel;
    std::optional<JsonError> error = JsonReader(text, "broken.json").Read(out);
    EXPECT_TRUE(error) << "accepted: " << text.substr(0, 200);
    if (!error) return {};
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
    ASSERT_FALSE(JsonReader(text, "data_body").Read(part));
    const auto& slots = part.straightModeData.recordDataArray;
    ASSERT_EQ(slots[0].record_array.size(), 1u);
    EXPECT_EQ(slots[0].record_array[0], (Sample{{12.5f, 0.25f, -3.0f}, {0.0f, 90.0f, 0.0f}}));
    for (int i = 1; i < 5; ++i)
        EXPECT_TRUE(slots[i].record_array.empty());
    for (const Drive& d : part.reverseModeData.recordDataArray)
        EXPECT_TRUE(d.record_array.empty());

    JsonWriter w;
    w.Write(part);
    Part again;
    ASSERT_FALSE(JsonReader(w.TakeText(), "rewritten").Read(again));
    EXPECT_EQ(again, part);
}

TEST(JsonReaderTest, EveryKindOfMemberRoundTrips) {
    Everything e = Filled();
    Everything back;
    ASSERT_FALSE(JsonReader(Text(e), "everything").Read(back));
    EXPECT_EQ(back, e);
    EXPECT_TRUE(std::signbit(back.speed));
}

TEST(JsonReaderTest, MembersMayComeInAnyOrderAndUnknownOnesAreSkipped) {
    const std::string text = R"({"rotation": {"z": 3, "y": 2, "x": 1, "w": [1, {"deep": [[]]}]},
        "comment": "written by hand", "position": {"x": -1, "y": -2e0, "z": -3.5E+1}, "extra": null})";
    Sample s;
    ASSERT_FALSE(JsonReader(text, "by hand").Read(s));
    EXPECT_EQ(s, (Sample{{-1, -2, -35}, {1, 2, 3}}));
}

TEST(JsonReaderTest, FindLooksForAnOptionalMemberAndIsNullConsumesNull) {
    JsonReader reader(R"({"countdown": 45, "hint": null, "name": "x"})", "layout");
    JsonObject o = reader.Root().GetObject();
    EXPECT_FALSE(o.Find("lives"));
    JsonValue countdown = o.Find("countdown");
    ASSERT_TRUE(countdown);
    EXPECT_EQ(countdown.GetInt(), 45);
    EXPECT_TRUE(o.Field("hint").IsNull());
    EXPECT_FALSE(o.Field("name").IsNull());
    EXPECT_FALSE(reader.Finish());
}

TEST(JsonReaderTest, AnErrorNamesTheSourceLineColumnAndMember) {
    const std::string text = "{\n  \"position\": {\"x\": 1.0,\n    \"y\": \"2.0\", \"z\": 3.0},\n"
                             "  \"rotation\": {\"x\": 0, \"y\": 0, \"z\": 0}\n}";
    JsonError e = ExpectError(text, Sample{});
    EXPECT_EQ(e.line, 3);
    EXPECT_EQ(e.column, 10);
    EXPECT_EQ(e.message, "broken.json:3:10: \"y\": expected a number, found a string");

    JsonError missing =
        ExpectError(std::string(R"({"position": {"x": 1, "z": 2}, "rotation": {}})"), Sample{});
    EXPECT_NE(missing.message.find("missing \"y\""), std::string::npos) << missing.message;
    EXPECT_EQ(missing.column, 14) << "at the object that lacks it";
}

TEST(JsonReaderTest, MalformedTextsGiveAnError) {
    const Everything sentinel = Filled();
    const std::string good = Text(sentinel);
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? t : t.replace(at, from.size(), to);
    };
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
        SCOPED_TRACE(name);
        ExpectError(text, sentinel);
    }

    std::string badByte = replace("Player1", "Play\xff"
                                             "er1");
    size_t at = badByte.find('\xff');
    JsonError e = ExpectError(badByte, sentinel);
    EXPECT_EQ(e.column, static_cast<int>(at - badByte.rfind('\n', at))) << "the position of the bad byte";
}

TEST(JsonReaderTest, EveryTruncationOfARecordIsAnError) {
    const Everything sentinel = Filled();
    const std::string good = Text(sentinel);
    size_t end = good.size();
    while (end > 0 && good[end - 1] == '}')
        --end; // keeping every byte but closing braces is still short
    for (size_t n = 0; n < end; ++n)
        ExpectError(good.substr(0, n), sentinel);
}

TEST(JsonReaderTest, DeletingAnyStructuralCharacterOfARecordIsAnError) {
    const Everything sentinel = Filled();
    const std::string good = Text(sentinel);
    for (size_t i = 0; i < good.size(); ++i) {
        if (std::string_view("{}[],:\"").find(good[i]) == std::string_view::npos) continue;
        std::string broken = good;
        broken.erase(i, 1);
        SCOPED_TRACE("without byte " + std::to_string(i));
        ExpectError(broken, sentinel);
    }
}

TEST(JsonReaderTest, NumbersNarrowToTheNearestFloat) {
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
        EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(expected)) << text;
    }
}
