/*
 * Composes the mail of a recorded drive and hands its link to the system. The address is looked up
 * while the field is empty and then kept there, whereas the record is read afresh on each call.
 * Either lookup coming up empty ends the call with a warning, before any link is built.
 */
#include "services/EmailUtility.h"

#include "services/MailLinks.h"
#include "services/MenuLinks.h"

#include "platform/engine/Log.h"
#include "platform/services/Application.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/TextFile.h"

void EmailUtility::SendEmail() {
    if (developerMail.empty()) developerMail = LoadMenuLinks("EmailUtility").developerMail;
    if (developerMail.empty()) {
        Log::Warning("EmailUtility: no developer address in the links file; no mail is composed");
        return;
    }
    std::optional<std::string> record = TextFile::Read(kRecordPath);
    if (!record) {
        Log::Warning(std::string("EmailUtility: cannot read ") + kRecordPath + "; no mail is composed");
        return;
    }
    json_recordData = std::move(*record);
    // The path is passed along even when the record fits, because RecordMailLink alone decides
    // whether the mail carries the record or names its file.
    const std::string path = DataFolder::Path() + "/" + kRecordPath;
    const RecordMail mail = RecordMailLink(developerMail, path, json_recordData);
    if (!mail.recordInBody)
        Log::Info("EmailUtility: the record (" + std::to_string(json_recordData.size()) +
                  " bytes) is too large for a mail link; the mail names its file instead");
    Application::OpenURL(mail.link);
}

std::string EmailUtility::MyEscapeURL(const std::string& text) {
    return ::MyEscapeURL(text);
}

void EmailUtility::Describe(TypeBuilder<EmailUtility>& t) {
    t.Field("developerMail", &EmailUtility::developerMail);
    t.Op("SendEmail", &EmailUtility::SendEmail);
}

PARKYARD_REGISTER(EmailUtility);
