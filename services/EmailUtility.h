// The developer's mail of a recorded drive: the record of beginner level 1, from the data folder, as
// a "mailto:" link to the developer's address.
#pragma once

#include "platform/engine/Behaviour.h"

#include <string>

class EmailUtility : public Behaviour {
    PARKYARD_BEHAVIOUR(EmailUtility)
public:
    std::string json_recordData; // the text of the last file read for mailing
    std::string developerMail;   // where records go; from the links file when empty

    // Reads the record and opens the mail; a record too large for a link is named by its path in the
    // mail instead. Nothing is composed when the file cannot be read or no address is configured.
    void SendEmail();
    static std::string MyEscapeURL(const std::string& text);

    // The record mailed, relative to the data folder.
    static constexpr const char* kRecordPath = "Resources/VechicleRecordingData/dev/Level_1.json";

    static void Describe(TypeBuilder<EmailUtility>& t);
};
