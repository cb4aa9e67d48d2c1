// The game's outside addresses (store pages, privacy policy, mail addresses) and the privacy text, read
// from the text resource "MenuLinks" (a JSON object) so they change without a build. A bad value is
// reported and left empty, and an empty address is never opened.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct MenuLinks {
    std::string rateGamePage;  // this game's store page
    std::string moreGamesPage; // the maker's page of games
    std::string privacyPage;
    std::string otherGamePage; // the store page of the maker's other game
    std::string feedbackMail;
    std::string developerMail; // where recorded drives are mailed
    std::string policyText;    // the privacy panel's text
};

struct MenuLinksRead {
    MenuLinks links;
    std::vector<std::string> errors; // one line per problem, naming the source and the key
};

// The links of `text`; `source` names it in the error lines. Unknown or missing keys, a value that is
// not a string, a page that is not an http or https address, a mail that is not a plain address and
// an empty policy text are errors.
MenuLinksRead ReadMenuLinks(std::string text, const std::string& source);

// A plain mail address: one "@" between a non-empty name and a dotted domain, letters, digits and
// ". _ % + -" only, so it can go into a mailto link as it stands.
bool IsMailAddress(std::string_view address);
// An http or https address the system opener would take.
bool IsWebAddress(const std::string& address);

// The game's links from the text resource "MenuLinks"; every problem is logged as an error line that
// names `who`, and a missing or broken file leaves every link empty, so nothing is opened.
MenuLinks LoadMenuLinks(const std::string& who);
