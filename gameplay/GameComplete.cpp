// The finish line's judgement: who crossed it, and whether the run is still open.
#include "gameplay/GameComplete.h"

#include "gameplay/GamePlayManager.h"
#include "gameplay/RunRules.h"

#include "platform/engine/Log.h"
#include "platform/physics/Collider.h"

void GameComplete::OnTriggerEnter(Collider& other) {
    GamePlayManager* run = GamePlayManager::instance.Get();
    const GameObject* crossing = other.gameObject();
    Log::Info(crossing->name + " with tag " + crossing->tag +
              " triggered complete line!    ,   LevelCompleted:" + FlagText(run && run->levelCompleted));
    if (!run) return;
    // After the outcome the run itself ignores either report.
    if (crossing->CompareTag("AIVehicle")) {
        run->OnOpponentWins();
        return;
    }
    // A reversing car meets the line with its rear first.
    if (crossing->CompareTag(run->hasReverseParking ? "RearCollider" : "Player")) run->OnCorrectlyParked();
}

PARKYARD_REGISTER(GameComplete);
