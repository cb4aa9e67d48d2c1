/*
 * Turns the links resource into a MenuLinks value in two stages. The JSON must first read without
 * an error, or no link at all comes back; then each value is checked by its kind, and a bad one
 * costs just its own link. LoadMenuLinks fetches the text, logs the collected errors and returns
 * what passed, keeping nothing for the next call.
 */
#include "services/MenuLinks.h"

#include "platform/engine/Log.h"
#include "platform/services/Application.h"
#include "platform/storage/JsonReader.h"
#include "platform/storage/Resources.h"

#include <array>
#include <cctype>

namespace {

// The part before the "@" may also hold "_", "%" and "+"; the domain may not.
bool MailChar(char c, bool domain) {
    unsigned char u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '.' || c == '-') return true;
    return !domain && (c == '_' || c == '%' || c == '+');
}

} // namespace

bool IsMailAddress(std::string_view address) {
    size_t at = address.find('@');
    if (at == std::string_view::npos || at == 0 || address.find('@', at + 1) != std::string_view::npos)
        return false;
    std::string_view name = address.substr(0, at), domain = address.substr(at + 1);
    // "a@b" fails for want of a dot, and "a@.de" for starting its domain with one.
    if (domain.empty() || domain.front() == '.' || domain.back() == '.' ||
        domain.find('.') == std::string_view::npos)
        return false;
    for (char c : name)
        if (!MailChar(c, false)) return false;
    for (char c : domain)
        if (!MailChar(c, true)) return false;
    return true;
}

bool IsWebAddress(const std::string& address) {
    bool web = address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0;
    return web && Application::IsOpenableLink(address);
}

MenuLinksRead ReadMenuLinks(std::string text, const std::string& source) {
    enum class Kind { page, mail, text };
    struct Key {
        std::string_view name;
        std::string MenuLinks::*member;
        Kind kind;
    };
    // One row per link drives both the reading and the checks below; a new member of MenuLinks
    // stays empty until it has a row here.
    static constexpr std::array<Key, 7> kKeys{{{"rateGamePage", &MenuLinks::rateGamePage, Kind::page},
                                               {"moreGamesPage", &MenuLinks::moreGamesPage, Kind::page},
                                               {"privacyPage", &MenuLinks::privacyPage, Kind::page},
                                               {"otherGamePage", &MenuLinks::otherGamePage, Kind::page},
                                               {"feedbackMail", &MenuLinks::feedbackMail, Kind::mail},
                                               {"developerMail", &MenuLinks::developerMail, Kind::mail},
                                               {"policyText", &MenuLinks::policyText, Kind::text}}};
    // These names are listed by hand from kKeys. A row added above needs its name here as well, or
    // a file that holds the key is reported for an unknown member.
    static constexpr std::array<std::string_view, 7> kNames{kKeys[0].name, kKeys[1].name, kKeys[2].name,
                                                            kKeys[3].name, kKeys[4].name, kKeys[5].name,
                                                            kKeys[6].name};
    MenuLinksRead read;
    MenuLinks values;
    JsonReader reader(std::move(text), source);
    JsonObject object = reader.Root().GetObject();
    object.OnlyMembers(kNames);
    // Values are gathered apart from the result, since whether the file was sound is known only
    // after reader.Finish().
    for (const Key& key : kKeys)
        values.*key.member = object.Field(key.name).GetString();
    object.Finish();
    if (std::optional<JsonError> error = reader.Finish()) {
        read.errors.push_back(error->message);
        return read; // nothing of a broken file is trusted
    }
    for (const Key& key : kKeys) {
        const std::string& value = values.*key.member;
        const char* problem = nullptr;
        if (key.kind == Kind::page && !IsWebAddress(value)) problem = "is not an http or https address";
        if (key.kind == Kind::mail && !IsMailAddress(value)) problem = "is not a mail address";
        if (key.kind == Kind::text && value.empty()) problem = "is empty";
        // A refused value is quoted in its error and its link stays empty, for example: MenuLinks:
        // feedbackMail is not a mail address: "a@b".
        if (problem)
            read.errors.push_back(source + ": " + std::string(key.name) + " " + problem + ": \"" + value +
                                  "\"");
        else
            read.links.*key.member = value;
    }
    return read;
}

MenuLinks LoadMenuLinks(const std::string& who) {
    std::optional<std::string> text = Resources::LoadText("MenuLinks");
    if (!text) {
        // Only this line carries `who`; the errors logged further down appear as ReadMenuLinks
        // wrote them.
        Log::Error(who + ": no links file \"MenuLinks\"; its links stay closed");
        return {};
    }
    MenuLinksRead read = ReadMenuLinks(std::move(*text), "MenuLinks");
    for (const std::string& error : read.errors)
        Log::Error(error);
    // A returned member is not moved implicitly, so without std::move the strings would be copied.
    return std::move(read.links);
}
