/*
 * Counts the physics steps of a run and notes the count at which the player and the AI vehicle
 * first enter the finish line. Place lays a trigger box of its own over the level's line;
 * FixedUpdate advances the count that OnTriggerEnter copies.
 */
#include "tools/runkit/FinishLineWatch.h"

#include "gameplay/GamePlayManager.h"
#include "gameplay/LevelDesignDetails.h"
#include "gameplay/LevelDesignManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"

PARKYARD_REGISTER(FinishLineWatch);

float FinishLineWatch::Seconds(int steps) {
    return static_cast<float>(steps) * Time::fixedDeltaTime();
}

FinishLineWatch* FinishLineWatch::Place(GamePlayManager& run) {
    LevelDesignManager* levels = run.levelDesignManager;
    LevelDesignDetails* details = levels ? levels->currentActiveLevelObjs : nullptr;
    GameObject* line = details ? details->finishLine : nullptr;
    auto* box = line ? line->GetComponent<BoxCollider>() : nullptr;
    // Null when a link down to the line's box is absent; DriveOne reports that as no finish line.
    if (!box) return nullptr;
    GameObject* watch = GameObject::Create("finishLineWatch");
    watch->transform()->SetPosition(line->transform()->position());
    watch->transform()->SetRotation(line->transform()->rotation());
    watch->AddComponent<BoxCollider>(box->size(), box->center())->SetIsTrigger(true);
    return watch->AddComponent<FinishLineWatch>();
}

void FinishLineWatch::FixedUpdate() {
    const GamePlayManager* run = GamePlayManager::instance.Get();
    // Steps outside play, or after the run is completed or failed, are not counted.
    if (run && run->activeUIPanel == GameplayUIPanel::playPanel && !run->levelCompleted && !run->levelFailed)
        ++steps;
}

void FinishLineWatch::OnTriggerEnter(Collider& other) {
    const GameObject* crossing = other.gameObject();
    // Negative means not crossed yet, so a later entry leaves the first crossing in place.
    if (crossing->CompareTag("Player") && playerAt < 0) playerAt = steps;
    if (crossing->CompareTag("AIVehicle") && opponentAt < 0) opponentAt = steps;
}
