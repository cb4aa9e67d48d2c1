/*
 * Runs the rating prompt from the star click to its delayed close. Start fills in whichever of the
 * two addresses is still empty; a click opens the store page or a mail and sets a deadline in
 * switchOffAt_, which Update polls until it can hide the panel. The rated mark lives in
 * ProgressStore, written on a high rating and checked before the panel is shown.
 */
#include "services/InAppReviewSystem.h"

#include "core/ProgressKeys.h"
#include "services/MailLinks.h"
#include "services/MenuLinks.h"

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/services/Application.h"
#include "platform/services/DeviceInfo.h"
#include "platform/storage/ProgressStore.h"

#include <algorithm>

void InAppReviewSystem::OnEnable() {
    // The first one enabled keeps the slot; a later one takes it only when the handle is empty.
    if (!Instance) Instance = this;
}

void InAppReviewSystem::Start() {
    if (!storePage.empty() && !feedbackMail.empty()) return;
    MenuLinks links = LoadMenuLinks("InAppReviewSystem");
    if (storePage.empty()) storePage = links.rateGamePage;
    if (feedbackMail.empty()) feedbackMail = links.feedbackMail;
}

void InAppReviewSystem::ShowTheReview() {
    if (ProgressStore::GetInt(keys::Rated, 0) == 0 && reviewPanel) reviewPanel->SetActive(true);
}

void InAppReviewSystem::OnClickStarsToReview(int star) {
    // All stars go dark first, so that a second, lower choice does not leave earlier ones lit: 5
    // and then 2 ends with two.
    for (GameObject* gold : goldStars)
        if (gold) gold->SetActive(false);
    // The clamp guards the index alone. With five images, star 7 lights five and -1 lights none,
    // while the branch below still goes by the raw number.
    const int lit = std::clamp(star, 0, static_cast<int>(goldStars.size()));
    for (int i = 0; i < lit; ++i)
        if (goldStars[static_cast<size_t>(i)]) goldStars[static_cast<size_t>(i)]->SetActive(true);
    if (star >= 4) {
        if (storePage.empty())
            Log::Warning(
                "InAppReviewSystem: no store page in the links file; the rating is kept all the same");
        else
            Application::OpenURL(storePage);
        ProgressStore::SetInt(keys::Rated, 1);
    } else {
        EmailClicked();
    }
    // the prompt stands over a panel that holds game time, so the close goes by the clock: the game
    // behind stays as still as the panel left it
    switchOffAt_ = Time::unscaledTime() + kCloseSeconds;
}

void InAppReviewSystem::Update() {
    // A further click before the close moves the deadline: clicks at 10 s and 12 s close the panel
    // at 15 s. Clearing it before SwitchOff makes each deadline fire once.
    if (switchOffAt_ < 0.0f || Time::unscaledTime() < switchOffAt_) return;
    switchOffAt_ = -1.0f;
    SwitchOff();
}

void InAppReviewSystem::EmailClicked() {
    if (feedbackMail.empty()) {
        Log::Warning("InAppReviewSystem: no feedback address in the links file; no mail is composed");
        return;
    }
    const DeviceFacts device{DeviceInfo::ApplicationVersion(), DeviceInfo::DeviceModel(),
                             DeviceInfo::OperatingSystem()};
    Application::OpenURL(MailLink(feedbackMail, "FEEDBACK/SUGGESTION Zorvane", FeedbackBody(device)));
}

void InAppReviewSystem::SwitchOff() {
    if (reviewPanel) reviewPanel->SetActive(false);
}

std::string InAppReviewSystem::MyEscapeURL(const std::string& text) {
    return ::MyEscapeURL(text);
}

void InAppReviewSystem::Describe(TypeBuilder<InAppReviewSystem>& t) {
    t.Field("storePage", &InAppReviewSystem::storePage);
    t.Field("feedbackMail", &InAppReviewSystem::feedbackMail);
    t.Op("ShowTheReview", &InAppReviewSystem::ShowTheReview);
    t.Op("OnClickStarsToReview", &InAppReviewSystem::OnClickStarsToReview);
    t.Op("EmailClicked", &InAppReviewSystem::EmailClicked);
    t.Op("SwitchOff", &InAppReviewSystem::SwitchOff);
}

PARKYARD_REGISTER(InAppReviewSystem);
