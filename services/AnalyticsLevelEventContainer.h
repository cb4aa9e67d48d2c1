// In the gameplay scene: the analytics service's own level-start event when the container becomes
// active and its level-end event when it goes, each with the run's level number.
#pragma once

#include "platform/engine/Behaviour.h"

class AnalyticsLevelEventContainer : public Behaviour {
    PARKYARD_BEHAVIOUR(AnalyticsLevelEventContainer)
public:
    // The run controller, wired by the scene; its "currentLevel" field is the level sent.
    Handle<Behaviour> manager;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<AnalyticsLevelEventContainer>& t);

private:
    int CurrentLevel() const;
};
