// The writer's layout, its float and string forms, and floats that must read back bit for bit.
#include "platform/storage/JsonWriter.h"

#include "StorageFixture.h"

#include "platform/storage/JsonReader.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {
// Checks JsonWriter's output in two ways: against exact expected text, and by reading it back
// through JsonReader and comparing the values. Writers and readers are built inside the tests, so
// no state passes from one test to the next. Both classes report trouble through an error value
// that tests false on success, hence the ASSERT_FALSE around calls that should work.
std::string FloatText(float f) {
    JsonWriter w;
    w.Value(f);
    return std::string(w.text());
}

// The results are compared by bit pattern, so 0.0f and -0.0f are two different cases here,
// although == calls them equal.
const float kHardFloats[] = {
    0.1f,
    0.3f,
    1.0f / 3.0f,
    2.5f,
    -3.0f,
    90.0f,
    0.0f,
    -0.0f,
    std::numeric_limits<float>::denorm_min(), // smallest subnormal
    std::bit_cast<float>(0x007FFFFFu),        // largest subnormal
    std::bit_cast<float>(0x00012345u),        // a subnormal in the middle
    FLT_MIN,                                  // smallest normal
    FLT_MAX,                                  // largest float
    -FLT_MAX,
    std::nextafter(1.0f, 2.0f), // one ulp above 1
    std::nextafter(1.0f, 0.0f), // one ulp below 1
    16777216.0f,                // 2^24
    16777218.0f,                // an integer beyond 2^24
    16777220.0f,
    123456792.0f,
    3.0e9f,
    1.0e30f,
    1.0e-7f,
    7.038531e-26f, // its decimal text parses to a double exactly between two floats
    -7.038531e-26f,
    8.589973e9f,
    4.0e-45f,
};
} // namespace

TEST(JsonWriterTest, HardFloatsReadBackAsTheSameFloat) {
    for (float f : kHardFloats) {
        // The brackets turn the single number into an array, which is what reading into a vector
        // needs.
        std::string text = "[" + FloatText(f) + "]";
        JsonReader reader(text, "floats");
        std::vector<float> back;
        ASSERT_FALSE(reader.Read(back)) << text;
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(std::bit_cast<uint32_t>(back[0]), std::bit_cast<uint32_t>(f)) << text;
    }
}

// The fixed seed gives the same floats on every run, so a failure can be repeated.
TEST(JsonWriterTest, RandomFloatBitPatternsReadBackAsTheSameFloat) {
    std::mt19937 rng(5);
    std::vector<float> floats;
    while (floats.size() < 200000) {
        float f = std::bit_cast<float>(static_cast<uint32_t>(rng()));
        // One bit pattern in 256 has all exponent bits set and is an infinity or a NaN. Those are
        // dropped because the writer answers them with an error.
        if (std::isfinite(f)) floats.push_back(f);
    }
    JsonWriter w;
    w.Write(floats);
    ASSERT_FALSE(w.error());
    std::vector<float> back;
    ASSERT_FALSE(JsonReader(w.TakeText(), "random floats").Read(back));
    ASSERT_EQ(back.size(), floats.size());
    // Counting the mismatches gives one failure message instead of up to 200000.
    size_t mismatches = 0;
    for (size_t i = 0; i < floats.size(); ++i)
        mismatches += std::bit_cast<uint32_t>(back[i]) != std::bit_cast<uint32_t>(floats[i]);
    EXPECT_EQ(mismatches, 0u);
}

// The text is the shortest that still reads back as the same float: 0.1f gives "0.1", and the
// smallest subnormal, about 1.4e-45, needs just "1e-45". A whole number gets ".0" so that it still
// looks like a float; a form with an exponent, such as "1e+30", needs no such ending.
TEST(JsonWriterTest, FloatsPrintShortestAndAlwaysAsFloats) {
    const std::pair<float, const char*> cases[] = {
        {-0.0f, "-0.0"},
        {0.0f, "0.0"},
        {3.0f, "3.0"},
        {-3.0f, "-3.0"},
        {0.25f, "0.25"},
        {0.1f, "0.1"},
        {12.5f, "12.5"},
        {16777216.0f, "16777216.0"},
        {1.0e30f, "1e+30"},
        {1.0e-7f, "1e-07"},
        {FLT_MAX, "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
    };
    for (auto [f, text] : cases)
        EXPECT_EQ(FloatText(f), text);
}

// The expected text is a raw string, so its spaces and line breaks are part of the check, and
// reindenting it breaks the test.
TEST(JsonWriterTest, NestedValuesAreIndentedByFourSpacesAndEmptyOnesStayOnOneLine) {
    JsonWriter w;
    w.BeginObject();
    w.Key("straightModeData");
    w.BeginObject();
    w.Key("recordDataArray");
    w.BeginArray();
    w.BeginObject();
    w.Key("record_array");
    w.BeginArray();
    // A Vector3 is written as an object with a line for each field, even as an array element.
    w.Write(Vector3(12.5f, 0.25f, -3.0f));
    w.EndArray();
    w.EndObject();
    w.BeginObject();
    w.Key("record_array");
    w.BeginArray();
    w.EndArray();
    w.EndObject();
    w.EndArray();
    w.EndObject();
    w.Field("count", 2);
    w.Field("on", true);
    w.Key("none");
    w.Null();
    w.Key("empty");
    w.BeginObject();
    w.EndObject();
    w.EndObject();
    EXPECT_EQ(w.text(), R"({
    "straightModeData": {
        "recordDataArray": [
            {
                "record_array": [
                    {
                        "x": 12.5,
                        "y": 0.25,
                        "z": -3.0
                    }
                ]
            },
            {
                "record_array": []
            }
        ]
    },
    "count": 2,
    "on": true,
    "none": null,
    "empty": {}
})");
    EXPECT_FALSE(w.error());
}

namespace {
struct Mark {
    Vector3 at{0.0f};
    std::vector<int> tags;
    std::vector<int> none;
    // The flag also covers what the record contains: "at" and "tags" stay on the record's line,
    // though a Vector3 or a filled vector written by itself is spread over several.
    static constexpr bool kJsonOneLine = true;
    template <class F> static void Describe(F& f) {
        f.Field("at", &Mark::at);
        f.Field("tags", &Mark::tags);
        f.Field("none", &Mark::none);
    }
};
struct Track {
    std::vector<Mark> marks;
    int lap = 0;
    // The order of the Field calls is the order of the keys in the text, so swapping them changes
    // the expected output below.
    template <class F> static void Describe(F& f) {
        f.Field("marks", &Track::marks);
        f.Field("lap", &Track::lap);
    }
};
} // namespace

TEST(JsonWriterTest, OneLineRecordsKeepEverythingInsideOnTheirLineAndReadBack) {
    Track track{{{Vector3(1.5f, 0.0f, -2.0f), {3, 4}, {}}, {Vector3(0.1f), {}, {}}}, 7};
    JsonWriter w;
    w.Write(track);
    EXPECT_EQ(w.text(), R"({
    "marks": [
        {"at": {"x": 1.5, "y": 0.0, "z": -2.0}, "tags": [3, 4], "none": []},
        {"at": {"x": 0.1, "y": 0.1, "z": 0.1}, "tags": [], "none": []}
    ],
    "lap": 7
})");
    // the layout after a one-line record is the usual one again
    w.TakeText();
    w.BeginArray();
    // The one-line record comes first and the Vector3 second, so a one-line mode that outlived its
    // record would show in the Vector3's layout.
    w.Write(track.marks[1]);
    w.Write(Vector3(1.0f));
    w.EndArray();
    EXPECT_EQ(w.text(), R"([
    {"at": {"x": 0.1, "y": 0.1, "z": 0.1}, "tags": [], "none": []},
    {
        "x": 1.0,
        "y": 1.0,
        "z": 1.0
    }
])");
    Track back;
    w.TakeText();
    w.Write(track);
    ASSERT_FALSE(JsonReader(std::string(w.text()), "track").Read(back));
    ASSERT_EQ(back.marks.size(), 2u);
    EXPECT_EQ(back.marks[0].at, track.marks[0].at);
    EXPECT_EQ(back.marks[0].tags, track.marks[0].tags);
    EXPECT_EQ(back.lap, 7);
}

TEST(JsonWriterTest, StringsAreEscapedAndReadBackUnchanged) {
    // The nul is added as a char, because a string built from a literal would end at it.
    const std::string text = std::string("quote\" back\\ line\n tab\t bell\x07 nul") + '\0' + " ünï ✓";
    JsonWriter w;
    w.Value(text);
    EXPECT_EQ(w.text(), "\"quote\\\" back\\\\ line\\n tab\\t bell\\u0007 nul\\u0000 ünï ✓\"");
    JsonReader reader(w.TakeText(), "string");
    EXPECT_EQ(reader.Root().GetString(), text);
    EXPECT_FALSE(reader.Finish());
}

TEST(JsonWriterTest, ValuesWithoutAJsonFormSetAnErrorNamingTheirKey) {
    const std::pair<float, const char*> floats[] = {
        {std::nanf(""), "cannot write NaN for \"speed\": JSON has no such number"},
        {std::numeric_limits<float>::infinity(), "cannot write an infinity for \"speed\""},
    };
    for (auto [f, message] : floats) {
        JsonWriter w;
        w.BeginObject();
        w.Field("ok", 1.0f);
        w.Field("speed", f);
        // A valid field after the bad one must not clear the error or replace the key it names.
        w.Field("later", 2.0f);
        w.EndObject();
        ASSERT_TRUE(w.error());
        EXPECT_NE(w.error()->find(message), std::string::npos) << *w.error();
    }
    JsonWriter w;
    // The bytes 0xFF and 0xFE occur nowhere in valid UTF-8.
    w.Value(std::string_view("\xff\xfe"));
    ASSERT_TRUE(w.error());
    EXPECT_NE(w.error()->find("not valid UTF-8"), std::string::npos);
}

TEST(JsonWriterTest, TakeTextHandsOverTheDocumentAndStartsAgain) {
    JsonWriter w;
    w.Write(std::vector<int>{1, 2});
    EXPECT_EQ(w.TakeText(), "[\n    1,\n    2\n]");
    // After the handover the next value starts a new document, with no comma or indentation left
    // from the last one.
    EXPECT_EQ(w.text(), "");
    w.Write(std::vector<int>{});
    EXPECT_EQ(w.text(), "[]");
}
