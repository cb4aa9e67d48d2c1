/*
 * Sends a level-start event on enable and a level-end event on disable. The level is read afresh
 * for each, so the two differ if the run's number changed between them.
 */
#include "services/AnalyticsLevelEventContainer.h"

#include "platform/engine/Log.h"
#include "platform/services/Analytics.h"

int AnalyticsLevelEventContainer::CurrentLevel() const {
    // services sit below the run: the level is read through the controller's type table, by name
    const Behaviour* run = manager.Get();
    // A missing controller, a missing field and a value that is no integer all end in the same
    // warning and level 0.
    const FieldInfo* field = run ? run->GetType().FindField("currentLevel") : nullptr;
    std::optional<int> level = field ? AsInt(field->get(run)) : std::nullopt;
    if (!level)
        Log::Warning("AnalyticsLevelEventContainer: no run controller with a currentLevel; level 0 is sent");
    return level.value_or(0);
}

void AnalyticsLevelEventContainer::OnEnable() {
    Analytics::LevelStart(CurrentLevel());
}

void AnalyticsLevelEventContainer::OnDisable() {
    Analytics::LevelEnd(CurrentLevel());
}

void AnalyticsLevelEventContainer::Describe(TypeBuilder<AnalyticsLevelEventContainer>&) {}

PARKYARD_REGISTER(AnalyticsLevelEventContainer);
