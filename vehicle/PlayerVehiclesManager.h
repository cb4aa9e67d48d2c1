// Owns the scene's player cars (one per garage car) and AI cars: activates the chosen car and hands
// it to the camera, and resets it after a revival or a restart.
#pragma once

#include "platform/engine/Behaviour.h"

#include <vector>

class AI_Vehicle;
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
    std::vector<AI_Vehicle*> allAIVehicles; // empty until the AI car arrives

    // Leaves exactly car `carIndex` active, wires the three active-car fields, its revive point and
    // the camera, writes the player's name on its tag and shows the tag only in the AI race. The
    // caller has placed the car; an index outside the list is logged and leaves every car inactive.
    void ActivateVehicle(int carIndex, int level_number, Transform* start_point);
    // Hands the car to the run's camera controller.
    void AttachCameraToVehicle(GameObject* cur_active_vehicle, int level_number);
    // Activates AI car `num` for a race, straight or not; an index outside the list is logged.
    void ActivateAIVehicleAndSetMode(int num, bool is_straight_mode);
    void DeActivateAIVehicle();
    // Sets the active car upright, 1.6 m up and at rest, releases it and cycles its object off and on.
    void ResetVehicle();
    void SetInitialRevivePointForVehicle(Transform* start_point);

    static void Describe(TypeBuilder<PlayerVehiclesManager>& t);
};
