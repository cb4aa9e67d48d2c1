// Owns the scene's player cars (one per garage car) and AI cars: activates the chosen car and hands
// it to the camera, and resets it after a revival or a restart.
#pragma once

#include "platform/engine/Behaviour.h"

#include <string_view>
#include <vector>

class PlayerVehicle;
class VehiclePhysics;

class PlayerVehiclesManager : public Behaviour {
    PARKYARD_BEHAVIOUR(PlayerVehiclesManager)
public:
    std::vector<GameObject*> allPlayerVehicles; // index = the car number stored under "PLAYER_CAR"
    int currentActiveCarIndex = 0;
    GameObject* currentActivePlayerVehicle = nullptr;
    VehiclePhysics* activeVehicleControllerScript = nullptr;
    PlayerVehicle* active_playerVehicle_script = nullptr;
    // The AI cars' objects. Each holds a behaviour with the operations "SetPropertiesOfAIVehicle"
    // (bool: straight set), "SetNameTagOnVehicle" (string) and "SetNameTagShown" (bool), called by
    // name: the AI car sits above the cars in the game's stack.
    std::vector<GameObject*> allAIVehicles;

    // Leaves exactly car `carIndex` active, wires the three active-car fields, its revive point and
    // the camera, writes the player's name on its tag and shows the tag only in the AI race. The
    // caller has placed the car; an index outside the list is logged and leaves every car inactive.
    void ActivateVehicle(int carIndex, int level_number, Transform* start_point);
    // Hands the car to the run's camera controller.
    void AttachCameraToVehicle(GameObject* cur_active_vehicle, int level_number);
    // Deactivates every AI car, sets AI car `num` up for a race (straight or not), activates it and
    // gives it the opponent's name, its tag shown only in the AI race. An index outside the list is logged.
    void ActivateAIVehicleAndSetMode(int num, bool is_straight_mode);
    // Deactivates every AI car, in list order.
    void DeActivateAIVehicle();
    // Sets the active car upright, 1.6 m up and at rest, releases it and cycles its object off and on.
    void ResetVehicle();
    void SetInitialRevivePointForVehicle(Transform* start_point);

    static void Describe(TypeBuilder<PlayerVehiclesManager>& t);

private:
    // Calls `operation` on the first behaviour of `car` that has it; false, with a log line, if none does.
    static bool CallOnCar(GameObject* car, std::string_view operation, const Value& arg);
};
