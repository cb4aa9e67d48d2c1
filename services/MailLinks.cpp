/*
 * Builds "mailto:" links by plain string work, with no state kept between calls. Subject and body
 * pass through EscapeURL and then MyEscapeURL; the address goes in unescaped, so callers must pass
 * one that can stand in a link as it is.
 */
#include "services/MailLinks.h"

#include <cctype>

std::string EscapeURL(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Where char is signed, bytes from 0x80 up are negative, and std::isalnum is undefined for
        // such values.
        const unsigned char c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            // The high four bits come first: "&" is 0x26 and becomes "%26".
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

std::string MyEscapeURL(const std::string& text) {
    std::string escaped = EscapeURL(text);
    std::string out;
    out.reserve(escaped.size() + escaped.size() / 4);
    for (char c : escaped) {
        // A "+" at this point can only be a former space: "a+b c" arrives as "a%2Bb+c" and leaves
        // as "a%2Bb%20c".
        if (c == '+')
            out += "%20";
        else
            out += c;
    }
    return out;
}

std::string FeedbackBody(const DeviceFacts& device) {
    return "\n\n\n\n________\n\nPlease Do Not Modify This\n\nApp Version:" + device.appVersion +
           "\n\nApp Build Code:" + device.appVersion + "\n\nModel: " + device.model +
           "\n\nOS: " + device.operatingSystem + "\n\n________";
}

std::string MailLink(const std::string& address, const std::string& subject, const std::string& body) {
    return "mailto:" + address + "?subject=" + MyEscapeURL(subject) + "&body=" + MyEscapeURL(body);
}

RecordMail RecordMailLink(const std::string& address, const std::string& path, const std::string& record) {
    const std::string subject = "My Subject iii";
    // escaping never shortens a text, so a long record needs no escaping to be found too long
    if (record.size() <= kMaxMailLinkLength) {
        // The finished link is measured again because escaping can triple a text: 700 quotation
        // marks pass the first test but take 2100 characters once escaped.
        std::string link = MailLink(address, subject, record);
        if (link.size() <= kMaxMailLinkLength) return {std::move(link), true};
    }
    return {MailLink(address, subject,
                     "The driving record is too large for a mail link (" + std::to_string(record.size()) +
                         " bytes). Attach the file from:\n" + path),
            false};
}
