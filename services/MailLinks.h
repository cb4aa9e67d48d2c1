// The texts of the mails the game composes as "mailto:" links: escaping, the feedback mail with the
// device's details, and the developer's mail of a recorded drive.
#pragma once

#include <cstddef>
#include <string>

// Form escaping: letters, digits and "-_.~" stay, a space becomes "+", every other byte "%XX"
// (upper-case hex), so a "+" of the text itself comes out as "%2B".
std::string EscapeURL(const std::string& text);
// EscapeURL with every "+" of the result replaced by "%20": mail programs read "+" literally.
std::string MyEscapeURL(const std::string& text);

// The device's details that the feedback mail carries.
struct DeviceFacts {
    std::string appVersion;
    std::string model;
    std::string operatingSystem;
};
// The feedback mail's body before escaping: a block that asks the player to leave it as it is.
std::string FeedbackBody(const DeviceFacts& device);
// "mailto:<address>?subject=<escaped subject>&body=<escaped body>"
std::string MailLink(const std::string& address, const std::string& subject, const std::string& body);

// The longest mail link handed to the system: mail programs and browsers cut or refuse longer ones.
constexpr size_t kMaxMailLinkLength = 2000;
// The developer's mail of the record at `path`: the record itself as the body when the link stays
// within kMaxMailLinkLength, otherwise a body that says where the file lies and how large it is.
struct RecordMail {
    std::string link;
    bool recordInBody = false; // false: the body names the file instead
};
RecordMail RecordMailLink(const std::string& address, const std::string& path, const std::string& record);
