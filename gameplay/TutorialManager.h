// The first-run tutorial over the gameplay scene: each press of its next button reveals the next
// steps, and the seventh press hands over to the main canvas.
#pragma once

#include "platform/engine/Behaviour.h"

#include <vector>

// What press number k + 1 does, for k = the presses before it minus one (-1 for the first).
struct TutorialStep {
    std::vector<int> show; // indexes into the step objects to show
    bool close = false;    // hand over to the main canvas and hide the tutorial
};
TutorialStep TutorialStepFor(int k);

class TutorialManager : public Behaviour {
    PARKYARD_BEHAVIOUR(TutorialManager)
public:
    int tutFlowPoint = -1;                       // presses of the next button so far, minus one
    std::vector<GameObject*> allTutorialObjects; // the step objects, at least eight, in step order

    void Start() override;
    void OnNextButtonClick();

    static void Describe(TypeBuilder<TutorialManager>& t);
};
