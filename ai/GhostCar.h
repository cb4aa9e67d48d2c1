// The ghost: a see-through model of the player's car, without collider or physics, that replays
// the best drive of the run's mode and level in step with the run. It follows the run's tape: at
// every frame it takes the best drive's pose at the time the tape has run, and once that drive is
// over it keeps its last pose. Once the run is won or lost it goes (a revive brings it back). The
// settings' "GHOST" switch hides it from the next level start on.
#pragma once

#include "ai/GhostDrive.h"
#include "ai/PoseTrack.h"
#include "core/RunEvents.h"

#include "platform/engine/Behaviour.h"

#include <optional>
#include <vector>

class PlayerVehiclesManager;
class RunTape;

class GhostCar : public Behaviour {
    PARKYARD_BEHAVIOUR(GhostCar)
public:
    RunTape* runTape = nullptr;                             // the run's clock
    PlayerVehiclesManager* playerVehiclesManager = nullptr; // its active car decides the model
    std::vector<GameObject*> models;                        // one see-through model per garage car, inactive

    // Whether the settings show the ghost ("GHOST_SHOWN", default on).
    static bool Shown();
    static void SetShown(bool shown);

    // The model that replays in this run, or nullptr.
    GameObject* activeModel() const { return active_; }
    bool hasDrive() const { return drive_.has_value(); }
    // The ghost stands more than half a metre from the drive's start.
    bool moved() const;
    // Seconds into the best drive the ghost shows.
    float time() const;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    static void Describe(TypeBuilder<GhostCar>& t);

private:
    void Begin(const RunEvent& e);
    void Hide();

    RunSubscription run_;
    std::optional<GhostDrive> drive_;
    PoseTrack track_;
    GameObject* active_ = nullptr;
};
