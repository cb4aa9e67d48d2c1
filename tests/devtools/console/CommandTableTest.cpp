// The console's command table: what registers, what is refused, and what a bad or unknown call says.
#include "devtools/console/CommandTable.h"

#include "platform/engine/Log.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The first word is the command's name, as on a typed line; only the text of a token is filled in.
std::vector<ScriptToken> Words(std::initializer_list<const char*> words) {
    std::vector<ScriptToken> tokens;
    for (const char* w : words)
        tokens.push_back({w});
    return tokens;
}

// `count` takes one word, a number of frames it runs; no word is a usage error.
Command CountCommand(std::string name, std::vector<long>* ran) {
    // The handler keeps the raw pointer, so the vector must outlive any call of the command. The
    // name sits in args[0] and argc() counts the words after it: "count 3" has argc() 1 and its
    // number in args[1].
    return {std::move(name), "a whole number of frames", [ran](CommandCall& call) -> CommandOutcome {
                // This has to come before args[1] is read, as a bare "count" has no such word.
                if (call.argc() != 1) return call.Usage();
                if (call.args[1].text == "x") return call.BadValue("'x' is not a number");
                call.runFrames(std::stol(call.args[1].text));
                // Stores the number of arguments, not of frames, and only after the frames were
                // asked for, so an entry shows that the handler got to its end.
                ran->push_back(static_cast<long>(call.argc()));
                return {};
            }};
}

class CommandTableTest : public ::testing::Test {
protected:
    // Stands in for the game: frames asked for are added up instead of run, and printed lines are
    // kept for the test to read.
    CommandOutcome Run(std::initializer_list<const char*> words) {
        return table_.Run(
            Words(words), [this](long n) { frames_ += n; },
            [this](const std::string& s) { printed_.push_back(s); });
    }

    // The test framework builds a new fixture object for each test, so no command or count carries
    // over.
    CommandTable table_;
    std::vector<long> ran_;
    long frames_ = 0;
    std::vector<std::string> printed_;
};

TEST_F(CommandTableTest, ARegisteredCommandRunsWithItsWordsAndTheGame) {
    ASSERT_TRUE(table_.Add(CountCommand("count", &ran_)));
    ASSERT_NE(table_.Find("count"), nullptr);
    EXPECT_EQ(table_.Find("count")->UsageLine(), "count takes a whole number of frames");
    CommandOutcome out = Run({"count", "3"});
    EXPECT_EQ(out.code, 0) << out.message;
    EXPECT_EQ(ran_, std::vector<long>{1});
    EXPECT_EQ(frames_, 3);
}

TEST_F(CommandTableTest, ASecondCommandOfTheSameNameIsRefusedAndTheFirstStays) {
    ASSERT_TRUE(table_.Add(CountCommand("count", &ran_)));
    std::vector<long> other;
    // Taken before the refused call, so that the search below looks at what is logged from here
    // on.
    const size_t mark = Log::Count();
    EXPECT_FALSE(table_.Add(CountCommand("count", &other)));
    EXPECT_TRUE(Log::Contains("a second command 'count' is refused", mark));
    EXPECT_FALSE(table_.Add({"", "nothing", [](CommandCall&) { return CommandOutcome{}; }}));
    // A null handler is refused at registration, so the name stays unknown and cannot be called.
    EXPECT_FALSE(table_.Add({"empty", "nothing", nullptr}));
    EXPECT_EQ(table_.Find("empty"), nullptr);
    // Running the name again shows which handler the table kept: the first one's vector grows and
    // the second's stays empty.
    EXPECT_EQ(Run({"count", "1"}).code, 0);
    EXPECT_EQ(ran_.size(), 1u);
    EXPECT_TRUE(other.empty()) << "the refused handler ran";
}

TEST_F(CommandTableTest, BadCallsAndUnknownNamesAreScriptErrorsInTheTablesWords) {
    ASSERT_TRUE(table_.Add(CountCommand("count", &ran_)));
    // Its usage text is empty, which the usage line turns into "takes no arguments".
    ASSERT_TRUE(table_.Add(
        {"ping", "", [](CommandCall& call) { return call.argc() ? call.Usage() : CommandOutcome{}; }}));
    struct Case {
        // A list does not own its words; they live as long as the array below because that array
        // is initialised directly with braces.
        std::initializer_list<const char*> words;
        int code;
        const char* message;
    };
    const Case cases[] = {
        {{"count"}, 2, "count takes a whole number of frames"},
        {{"count", "1", "2"}, 2, "count takes a whole number of frames"},
        {{"count", "x"}, 2, "count takes a whole number of frames: 'x' is not a number"},
        {{"ping", "now"}, 2, "ping takes no arguments"},
        {{"jump", "3"}, 2, "unknown command 'jump'"},
        {{"Count", "3"}, 2, "unknown command 'Count'"},
    };
    for (const Case& c : cases) {
        CommandOutcome out = Run(c.words);
        EXPECT_EQ(out.code, c.code) << *c.words.begin();
        EXPECT_EQ(out.message, c.message);
    }
    // The wrong counts and the 'x' return before the handler asks for frames, and the unknown
    // names reach no handler.
    EXPECT_TRUE(ran_.empty());
    EXPECT_EQ(frames_, 0);
}

TEST_F(CommandTableTest, AllListsEveryCommandByName) {
    // Registered out of alphabetical order, so the sorted result cannot come from the order of
    // adding.
    for (const char* name : {"wait", "autopark", "frames"})
        ASSERT_TRUE(table_.Add(CountCommand(name, &ran_)));
    std::vector<std::string> names;
    for (const Command* c : table_.All())
        names.push_back(c->name);
    EXPECT_EQ(names, (std::vector<std::string>{"autopark", "frames", "wait"}));
}

// At 60 frames a second, 1/120 s is half a frame and becomes 1, while a whole second must stay 60
// and not become 61 through a rounding error.
TEST(FramesFor, SecondsRoundUpToWholeFramesWithoutADriftingExtraOne) {
    EXPECT_EQ(FramesFor(0.0), 0);
    EXPECT_EQ(FramesFor(1.0), 60);
    EXPECT_EQ(FramesFor(0.5), 30);
    EXPECT_EQ(FramesFor(1.0 / 120.0), 1);
    EXPECT_EQ(FramesFor(86400.0), 5184000);
}

} // namespace
