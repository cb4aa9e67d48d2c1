// The scene's car list: which car drives this run, and its reset.
#include "vehicle/PlayerVehiclesManager.h"

#include "core/GameModes.h"
#include "vehicle/CarCameraController_Orbit.h"
#include "vehicle/PlayerVehicle.h"
#include "vehicle/RunLink.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/VehiclePhysics.h"

// Switches the scene's player and AI cars on and off and keeps pointers to the active player car.
// ActivateVehicle fills those pointers, and ResetVehicle and SetInitialRevivePointForVehicle work
// through them, so it has to run first. The camera, names and mode come from the current RunLink;
// without one the cars still switch, but the camera and tags are left alone.
PARKYARD_REGISTER(PlayerVehiclesManager);

void PlayerVehiclesManager::Describe(TypeBuilder<PlayerVehiclesManager>& t) {
    t.Field("currentActiveCarIndex", &PlayerVehiclesManager::currentActiveCarIndex);
    t.Property("activeCarName", [](const PlayerVehiclesManager& m) {
        return Value(m.currentActivePlayerVehicle ? m.currentActivePlayerVehicle->name : std::string());
    });
    t.Op("DeActivateAIVehicle", &PlayerVehiclesManager::DeActivateAIVehicle);
    t.Op("ResetVehicle", &PlayerVehiclesManager::ResetVehicle);
}

void PlayerVehiclesManager::ActivateVehicle(int carIndex, int level_number, Transform* start_point) {
    currentActiveCarIndex = carIndex;
    // Cleared before the search, so a bad index or an empty slot cannot leave the previous car's
    // pointers in use.
    currentActivePlayerVehicle = nullptr;
    activeVehicleControllerScript = nullptr;
    active_playerVehicle_script = nullptr;
    const int count = static_cast<int>(allPlayerVehicles.size());
    // Logs without returning: index 5 among 3 cars still goes through the loop, which switches all
    // three off. currentActiveCarIndex keeps the 5.
    if (carIndex < 0 || carIndex >= count)
        Log::Error("No player car " + std::to_string(carIndex) + " among " + std::to_string(count));
    for (int i = 0; i < count; ++i) {
        GameObject* car = allPlayerVehicles[i];
        if (!car) continue;
        // The chosen car is switched off as well, so one that was already active goes through a
        // full disable and enable. Cars later in the list are switched off only after it has come
        // on.
        car->SetActive(false);
        if (i != carIndex) continue;
        car->SetActive(true);
        currentActivePlayerVehicle = car;
        activeVehicleControllerScript = car->GetComponent<VehiclePhysics>();
        active_playerVehicle_script = car->GetComponent<PlayerVehicle>();
        // Serves as the revive point until the car enters a "RevivePoint" trigger.
        if (active_playerVehicle_script) active_playerVehicle_script->pointForRevival = start_point;
        AttachCameraToVehicle(car, level_number);
    }
    if (!active_playerVehicle_script) return;

    RunLink* run = RunLink::Current();
    if (!run) return;
    active_playerVehicle_script->SetNameTagOnVehicle(run->RunPlayerName());
    // Set both ways, so a tag left showing from an AI race is hidden in other modes.
    if (GameObject* tag = active_playerVehicle_script->playerTagForMultiplayer)
        tag->SetActive(run->RunMode() == GameModes::aiMultiplayer);
}

void PlayerVehiclesManager::AttachCameraToVehicle(GameObject* cur_active_vehicle, int level_number) {
    RunLink* run = RunLink::Current();
    if (CarCameraController_Orbit* camera = run ? run->RunCamera() : nullptr)
        camera->AttachCameraToActiveVehicle(cur_active_vehicle, level_number);
}

// Stops at the first behaviour that has the operation and returns what its call gives. `car` must
// not be null; it is used unchecked.
bool PlayerVehiclesManager::CallOnCar(GameObject* car, std::string_view operation, const Value& arg) {
    for (Behaviour* b : car->GetComponents<Behaviour>()) {
        if (b->GetType().FindOperation(operation)) return b->CallOperation(operation, arg);
    }
    Log::Error("PlayerVehiclesManager: the AI car '" + car->name + "' has no operation '" +
               std::string(operation) + "'");
    return false;
}

void PlayerVehiclesManager::ActivateAIVehicleAndSetMode(int num, bool is_straight_mode) {
    // Done before the index is checked, so a bad `num` leaves no AI car running.
    DeActivateAIVehicle();
    // The bounds are tested before the slot is read: with two cars, 2 stops at the size test. An
    // empty slot is treated like a missing car.
    if (num < 0 || num >= static_cast<int>(allAIVehicles.size()) ||
        !allAIVehicles[static_cast<size_t>(num)]) {
        Log::Info("No AI car " + std::to_string(num) + " in this scene");
        return;
    }
    GameObject* car = allAIVehicles[static_cast<size_t>(num)];
    // Called while the car is still inactive, so its mode is set before it comes on. A missing
    // operation is only logged and the car is activated all the same.
    CallOnCar(car, "SetPropertiesOfAIVehicle", is_straight_mode);
    car->SetActive(true);
    const RunLink* run = RunLink::Current();
    if (!run) return;
    CallOnCar(car, "SetNameTagOnVehicle", run->RunOpponentName());
    CallOnCar(car, "SetNameTagShown", run->RunMode() == GameModes::aiMultiplayer);
}

void PlayerVehiclesManager::DeActivateAIVehicle() {
    for (GameObject* car : allAIVehicles)
        if (car) car->SetActive(false);
}

void PlayerVehiclesManager::ResetVehicle() {
    if (!currentActivePlayerVehicle) {
        Log::Warning("ResetVehicle: no active car");
        return;
    }
    if (activeVehicleControllerScript) activeVehicleControllerScript->ResetVehicle();
    // A car frozen by FreezeVehicle would otherwise stay held in place after the reset.
    if (active_playerVehicle_script) active_playerVehicle_script->ReleaseVehicle();
    // Off and on again, so every behaviour on the car (the vehicle component too) handles the reset.
    currentActivePlayerVehicle->SetActive(false);
    currentActivePlayerVehicle->SetActive(true);
}

void PlayerVehiclesManager::SetInitialRevivePointForVehicle(Transform* start_point) {
    // Without an active car script the point is dropped, not kept for a later car.
    if (active_playerVehicle_script) active_playerVehicle_script->pointForRevival = start_point;
}
