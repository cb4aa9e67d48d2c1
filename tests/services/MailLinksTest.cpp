// The mail links: escaping (spaces as "%20", never "+"), the feedback body exactly as the player
// receives it, and a driving record too large for a link.
#include "services/MailLinks.h"

#include <gtest/gtest.h>

namespace {

// The last two cases pin the edges: two UTF-8 bytes are escaped one by one, so one letter becomes
// "%C3%A9", and empty text stays empty.
TEST(MailLinks, EscapingWritesSpacesAsPercent20) {
    struct Case {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"FEEDBACK/SUGGESTION Zorvane", "FEEDBACK%2FSUGGESTION%20Zorvane"},
        {"a b  c", "a%20b%20%20c"},
        {"1+1=2", "1%2B1%3D2"}, // a plus of the text is no space
        {"line\nnext", "line%0Anext"},
        {"&?#%\"", "%26%3F%23%25%22"},
        {"keep-_.~", "keep-_.~"},
        {"\xC3\xA9", "%C3%A9"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MyEscapeURL(c.text), c.escaped) << c.text;
        EXPECT_EQ(MyEscapeURL(c.text).find('+'), std::string::npos) << c.text;
    }
    // EscapeURL writes a space as "+" and a real plus as "%2B". A mailto link takes "+" literally,
    // so the two functions can't be swapped there.
    EXPECT_EQ(EscapeURL("a b+c"), "a+b%2Bc");
}

TEST(MailLinks, TheFeedbackMailCarriesTheDeviceInItsFixedBody) {
    const DeviceFacts device{"0.1.0", "Acme Box", "Debian 12, Linux 6.1"};
    // The version fills two lines, App Version and App Build Code, so both read 0.1.0 here.
    EXPECT_EQ(FeedbackBody(device), "\n\n\n\n________\n\nPlease Do Not Modify This\n\nApp Version:0.1.0"
                                    "\n\nApp Build Code:0.1.0\n\nModel: Acme Box\n\nOS: Debian 12, Linux 6.1"
                                    "\n\n________");
    EXPECT_EQ(MailLink("me@example.com", "Hi there", "a b"),
              "mailto:me@example.com?subject=Hi%20there&body=a%20b");
}

TEST(MailLinks, ARecordTooLargeForALinkSaysWhereTheFileLies) {
    const std::string path = "/data/Resources/VechicleRecordingData/dev/Level_1.json";
    const std::string small = "{\"allRecords\": [1, 2]}";
    const RecordMail fits = RecordMailLink("dev@example.com", path, small);
    EXPECT_TRUE(fits.recordInBody);
    EXPECT_EQ(
        fits.link,
        "mailto:dev@example.com?subject=My%20Subject%20iii&body=%7B%22allRecords%22%3A%20%5B1%2C%202%5D%7D");

    // The record alone is already as long as a whole link may be, so with the address and subject
    // in front it can't fit, whatever escaping adds.
    const std::string large(kMaxMailLinkLength, 'x');
    const RecordMail named = RecordMailLink("dev@example.com", path, large);
    EXPECT_FALSE(named.recordInBody);
    const std::string& link = named.link;
    EXPECT_LE(link.size(), kMaxMailLinkLength);
    // Neither the path nor the address holds four x's in a row, so finding none shows that no
    // piece of the record slipped into the link.
    EXPECT_EQ(link.find("xxxx"), std::string::npos);
    EXPECT_NE(link.find(MyEscapeURL(path)), std::string::npos);
    EXPECT_NE(link.find(std::to_string(large.size()) + "%20bytes"), std::string::npos);
}

} // namespace
