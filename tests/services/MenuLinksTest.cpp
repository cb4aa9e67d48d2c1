// The links file, case by case: a good file, a broken one, and each kind of bad value.
#include "services/MenuLinks.h"

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

// Every default is a good value, so a test can spoil one field and expect exactly one error. They
// also cover the less usual good forms: a plain http page, and a mail address with a dot and a
// plus before the at sign.
struct Values {
    std::string rate = "https://store.example.com/game", more = "https://store.example.com/dev",
                privacy = "https://example.com/privacy", other = "http://store.example.com/other",
                feedback = "feedback@example.com", developer = "dev.records+drives@mail.example.com",
                policy = "Kept on this device.";
};

// Adds the quotes but escapes nothing, so a value holding a quote or a backslash would break the
// JSON.
std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}
// `extra` lands just before the closing brace, after the last value, so it has to start with its
// own comma.
std::string File(const Values& v, const std::string& extra = "") {
    return "{\"rateGamePage\": " + Quoted(v.rate) + ", \"moreGamesPage\": " + Quoted(v.more) +
           ", \"privacyPage\": " + Quoted(v.privacy) + ", \"otherGamePage\": " + Quoted(v.other) +
           ", \"feedbackMail\": " + Quoted(v.feedback) + ", \"developerMail\": " + Quoted(v.developer) +
           ", \"policyText\": " + Quoted(v.policy) + extra + "}";
}

TEST(MenuLinks, AGoodFileGivesEveryValue) {
    MenuLinksRead read = ReadMenuLinks(File({}), "MenuLinks");
    EXPECT_TRUE(read.errors.empty());
    EXPECT_EQ(read.links.rateGamePage, "https://store.example.com/game");
    EXPECT_EQ(read.links.moreGamesPage, "https://store.example.com/dev");
    EXPECT_EQ(read.links.privacyPage, "https://example.com/privacy");
    EXPECT_EQ(read.links.otherGamePage, "http://store.example.com/other");
    EXPECT_EQ(read.links.feedbackMail, "feedback@example.com");
    EXPECT_EQ(read.links.developerMail, "dev.records+drives@mail.example.com");
    EXPECT_EQ(read.links.policyText, "Kept on this device.");
}

// A bad value costs only its own field: it is reported once and left empty, while the rest of the
// file is still read.
TEST(MenuLinks, ABadValueIsReportedAndLeftEmpty) {
    struct Case {
        const char* what;
        Values values;
        const char* errorPart;
    };
    Values v;
    // Each case holds its own copy of the good values, so spoiling one leaves the others whole.
    // The assignments below go by index, so a case added or moved here must shift them too.
    Case cases[] = {
        {"a mail link for a page", v, "rateGamePage is not an http or https address"},
        {"a page with a space", v, "privacyPage is not an http or https address"},
        {"a page of another scheme", v, "moreGamesPage is not an http or https address"},
        {"an empty page", v, "otherGamePage is not an http or https address"},
        {"a mail without a domain", v, "feedbackMail is not a mail address"},
        {"a mail carrying a query", v, "developerMail is not a mail address"},
        {"two at signs", v, "feedbackMail is not a mail address"},
        {"an empty policy", v, "policyText is empty"},
    };
    cases[0].values.rate = "mailto:someone@example.com";
    cases[1].values.privacy = "https://example.com/a b";
    cases[2].values.more = "file:///etc/passwd";
    cases[3].values.other = "";
    cases[4].values.feedback = "feedback@";
    // In a mailto link a question mark starts the header fields, so this text would add a second
    // recipient if it passed as an address.
    cases[5].values.developer = "dev@example.com?cc=x@example.com";
    cases[6].values.feedback = "a@b@example.com";
    cases[7].values.policy = "";
    for (const Case& c : cases) {
        MenuLinksRead read = ReadMenuLinks(File(c.values), "MenuLinks");
        // Exactly one error shows that the six good values raised none. It is an ASSERT because
        // the lines below read errors[0].
        ASSERT_EQ(read.errors.size(), 1u) << c.what;
        EXPECT_NE(read.errors[0].find(c.errorPart), std::string::npos) << c.what << ": " << read.errors[0];
        // rfind with position 0 can match only at the start, so this checks that the message opens
        // with the name given to ReadMenuLinks.
        EXPECT_EQ(read.errors[0].rfind("MenuLinks: ", 0), 0u) << c.what;
    }
    MenuLinksRead read = ReadMenuLinks(File(cases[0].values), "MenuLinks");
    EXPECT_EQ(read.links.rateGamePage, "");
    EXPECT_EQ(read.links.privacyPage, "https://example.com/privacy") << "the good values are kept";
}

// Faults of the file as a whole are treated more strictly than a bad value: one error, and even
// the good values are dropped. The second case has a valid rateGamePage and lacks the other six
// keys, yet gives a single error and an empty rateGamePage.
TEST(MenuLinks, ABrokenFileGivesNothing) {
    // The last case swaps the quoted address, quotes included, for a bare 3. The offset found in
    // one File({}) holds in the other because both calls build the same text.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"not JSON", "rateGamePage = x"},
        {"a missing key", "{\"rateGamePage\": \"https://example.com\"}"},
        {"an unknown key", File({}, ", \"shopPage\": \"https://example.com\"")},
        {"a number for an address",
         File({}).replace(File({}).find("\"https://store.example.com/game\""),
                          std::string("\"https://store.example.com/game\"").size(), "3")},
    };
    for (const auto& c : cases) {
        MenuLinksRead read = ReadMenuLinks(c.text, "MenuLinks");
        ASSERT_EQ(read.errors.size(), 1u) << c.what;
        EXPECT_NE(read.errors[0].find("MenuLinks"), std::string::npos) << c.what;
        EXPECT_EQ(read.links.rateGamePage, "") << c.what;
        EXPECT_EQ(read.links.policyText, "") << c.what;
    }
}

// The shipped file is where the rating prompt's store page and the two mails' addresses come from.
TEST(MenuLinks, TheShippedFileReadsWithoutAnError) {
    // A file that can't be opened leaves the text empty, which gives no usable addresses, so the
    // checks below fail instead of passing unnoticed.
    std::ifstream in(std::string(PARKYARD_ASSETS_DIR) + "/Resources/MenuLinks.json");
    std::ostringstream text;
    text << in.rdbuf();
    MenuLinksRead read = ReadMenuLinks(text.str(), "MenuLinks");
    EXPECT_TRUE(read.errors.empty()) << (read.errors.empty() ? "" : read.errors[0]);
    EXPECT_TRUE(IsWebAddress(read.links.rateGamePage));
    EXPECT_TRUE(IsMailAddress(read.links.feedbackMail));
    EXPECT_TRUE(IsMailAddress(read.links.developerMail));
}

} // namespace
