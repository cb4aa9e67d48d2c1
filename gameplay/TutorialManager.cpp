// The tutorial's steps, revealed one press of the next button at a time.
#include "gameplay/TutorialManager.h"

#include "gameplay/GamePlayManager.h"

TutorialStep TutorialStepFor(int k) {
    switch (k) {
    case -1:
        return {{0}};
    case 0:
        return {{1}};
    case 1:
        return {{2, 3}};
    case 2:
        return {{4, 5}};
    case 3:
        return {{6}};
    case 4:
        return {{7}};
    case 5:
        return {{}, true};
    default:
        return {};
    }
}

void TutorialManager::Start() {
    for (GameObject* step : allTutorialObjects)
        if (step) step->SetActive(false);
}

void TutorialManager::OnNextButtonClick() {
    const int k = tutFlowPoint;
    ++tutFlowPoint;
    const TutorialStep step = TutorialStepFor(k);
    // A step object missing from a short list shows nothing; the press still counts.
    for (int index : step.show)
        if (index < static_cast<int>(allTutorialObjects.size()) &&
            allTutorialObjects[static_cast<size_t>(index)])
            allTutorialObjects[static_cast<size_t>(index)]->SetActive(true);
    if (step.close) {
        if (GamePlayManager* run = GamePlayManager::instance.Get()) run->ShowCanvas();
        gameObject()->SetActive(false);
    }
}

void TutorialManager::Describe(TypeBuilder<TutorialManager>& t) {
    t.Field("tutFlowPoint", &TutorialManager::tutFlowPoint);
    t.Op("OnNextButtonClick", &TutorialManager::OnNextButtonClick);
}

PARKYARD_REGISTER(TutorialManager);
