// The operations animation events call by name.
#include "props/AnimationFunctions.h"

PARKYARD_REGISTER(AnimationFunctions);

void AnimationFunctions::Describe(TypeBuilder<AnimationFunctions>& t) {
    t.Op("DisableThisObject", &AnimationFunctions::DisableThisObject);
}

void AnimationFunctions::DisableThisObject() {
    gameObject()->SetActive(false);
}
