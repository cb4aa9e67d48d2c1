// The rating prompt: a row of stars after every third win in a row. Four or five stars send the
// player to the store page and mark the game as rated for good; fewer open a feedback mail.
#pragma once

#include "platform/engine/Behaviour.h"

#include <string>
#include <vector>

class InAppReviewSystem : public Behaviour {
    PARKYARD_BEHAVIOUR(InAppReviewSystem)
public:
    // The registered prompt; absent once destroyed with its scene.
    static inline Handle<InAppReviewSystem> Instance;

    GameObject* reviewPanel = nullptr;
    std::vector<GameObject*> goldStars; // the lit star images, first star first
    std::string storePage;              // this game's store page; from the links file when empty at start
    std::string feedbackMail;           // where the feedback mail goes; the same

    void OnEnable() override;
    void Start() override;
    void Update() override;

    // Shows the panel unless "RATED" is 1.
    void ShowTheReview();
    // A star button: lights stars 1 … star, then the store page (4 or more) or the feedback mail;
    // the panel closes 3 s later either way.
    void OnClickStarsToReview(int star);
    void EmailClicked();
    void SwitchOff();
    static std::string MyEscapeURL(const std::string& text);

    static void Describe(TypeBuilder<InAppReviewSystem>& t);

private:
    static constexpr float kCloseSeconds = 3.0f; // from a star to the panel closing, on the clock
    float switchOffAt_ = -1.0f;                  // unscaled time of the pending close; below 0: none
};
