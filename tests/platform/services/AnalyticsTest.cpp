// The analytics locator and its JSON-lines sink: one line per event in the progress folder, read
// back as JSON; a clear code and log line when there is no folder.
#include "platform/services/Analytics.h"

#include "platform/engine/Log.h"
#include "platform/services/JsonLinesAnalytics.h"
#include "platform/storage/JsonReader.h"
#include "platform/storage/ProgressStore.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {
// A file that does not exist gives an empty list: the stream fails to open and getline stops at
// once. The size checks in the tests therefore also prove that the sink made its file.
std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The two lines the first test writes, as records.
struct LevelParameters {
    int timetrial_Mode_Level = 0;
    template <class F> static void Describe(F& f) {
        f.Field("timetrial_Mode_Level", &LevelParameters::timetrial_Mode_Level);
    }
};
struct MixedParameters {
    float ratio = 0;
    std::string who;
    bool won = false;
    template <class F> static void Describe(F& f) {
        f.Field("ratio", &MixedParameters::ratio);
        f.Field("who", &MixedParameters::who);
        f.Field("won", &MixedParameters::won);
    }
};
// The outer keys are the same for both events but the parameters differ, so each line is read with
// the record type that names its own keys.
template <class P> struct EventLine {
    int64_t time = 0;
    std::string event;
    P parameters;
    template <class F> static void Describe(F& f) {
        f.Field("time", &EventLine::time);
        f.Field("event", &EventLine::event);
        f.Field("parameters", &EventLine::parameters);
    }
};
// A parse error is reported with the offending line but does not stop the test; the caller then
// gets whatever was filled in, with the remaining fields at their defaults.
template <class T> T ReadLine(const std::string& line) {
    T out;
    auto error = JsonReader(line, "analytics line").Read(out);
    EXPECT_FALSE(error.has_value()) << (error ? error->message : "") << "\n" << line;
    return out;
}

class AnalyticsTest : public ::testing::Test {
protected:
    // The fatal assertion makes GoogleTest skip the test body when no temporary folder can be
    // opened, so no event is sent without one by accident.
    void SetUp() override {
        Log::Clear();
        Log::SetEcho(false);
        ASSERT_TRUE(ProgressStore::OpenTemporary());
    }
    // The service is process-wide. Removing it here matters most for the fake below, which holds a
    // pointer to a local variable of its test and must not receive a later test's events.
    void TearDown() override {
        Analytics::SetService(nullptr);
        ProgressStore::Close();
    }
};

TEST_F(AnalyticsTest, EachEventAppendsOneJsonLineToTheProgressFolder) {
    const std::string path = JsonLinesAnalytics::FilePath();
    EXPECT_EQ(path, ProgressStore::folder() + "/analytics.jsonl");
    EXPECT_EQ(Analytics::CustomEvent("level_start_vc 1", {{"timetrial_Mode_Level", int64_t{7}}}), 0);
    EXPECT_EQ(Analytics::CustomEvent("odd \"name\"\n",
                                     {{"ratio", 0.5}, {"won", true}, {"who", std::string("Ana")}}),
              0);
    const std::vector<std::string> lines = Lines(path);
    // Fatal, because the code below indexes both lines.
    ASSERT_EQ(lines.size(), 2u);

    const auto first = ReadLine<EventLine<LevelParameters>>(lines[0]);
    EXPECT_EQ(first.event, "level_start_vc 1");
    EXPECT_EQ(first.parameters.timetrial_Mode_Level, 7);
    // The bound is a moment in September 2020. A time written in seconds, about 1.7 billion, would
    // fall far below it.
    EXPECT_GT(first.time, 1'600'000'000'000); // milliseconds since 1970

    const auto second = ReadLine<EventLine<MixedParameters>>(lines[1]);
    // A raw line break in the name would have split the record in two, and the count of 2 above
    // would fail.
    EXPECT_EQ(second.event, "odd \"name\"\n"); // escaped, still one line
    EXPECT_FLOAT_EQ(second.parameters.ratio, 0.5f);
    EXPECT_EQ(second.parameters.who, "Ana");
    EXPECT_TRUE(second.parameters.won);
}

TEST_F(AnalyticsTest, WithoutAProgressFolderNothingIsWrittenAndTheCodeSaysSo) {
    // TearDown closes the store a second time, so Close must accept a store that is already
    // closed.
    ProgressStore::Close();
    EXPECT_EQ(Analytics::CustomEvent("level_start_vc 1", {}), JsonLinesAnalytics::kNoFolder);
    EXPECT_TRUE(Log::Contains("Analytics: no progress folder is open"));
}

TEST_F(AnalyticsTest, AnInstalledServiceTakesTheEventsUntilRemoved) {
    struct Fake : AnalyticsService {
        int* calls;
        explicit Fake(int* c) : calls(c) {}
        // The first call gives 1 + 40 = 41, which cannot be mistaken for the sink's 0.
        int CustomEvent(const std::string&, const AnalyticsParameters&) override { return ++*calls + 40; }
    };
    int calls = 0;
    // SetService hands back the service it replaces: nothing here, the fake on removal.
    EXPECT_EQ(Analytics::SetService(std::make_unique<Fake>(&calls)), nullptr);
    EXPECT_EQ(Analytics::CustomEvent("e", {}), 41);
    EXPECT_NE(Analytics::SetService(nullptr), nullptr);
    EXPECT_EQ(Analytics::CustomEvent("e", {}), 0); // the sink again
    EXPECT_EQ(calls, 1);
    // The one line comes from the event sent after the removal; the event the fake took never
    // reached the file.
    EXPECT_EQ(Lines(JsonLinesAnalytics::FilePath()).size(), 1u);
}
} // namespace
