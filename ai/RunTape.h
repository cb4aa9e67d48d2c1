// The run's own tape of the player's car: on every physics step from a level's start to its park,
// while the play panel shows, the body's world pose in the driving record's sample form, and one
// more as the run is won or lost, so the tape ends on the pose the car was left in. The
// complete and fail panels replay it; a correct park offers it as the best drive of the mode and
// level. A restart or a new level starts an empty tape. Its room is taken once: no step allocates.
#pragma once

#include "ai/DrivingRecord.h"
#include "core/GameModes.h"
#include "core/GameplayTypes.h"
#include "core/RunEvents.h"

#include "platform/engine/Behaviour.h"

#include <vector>

class PlayerVehiclesManager;

class RunTape : public Behaviour {
    PARKYARD_BEHAVIOUR(RunTape)
public:
    // The tape's room: 5 minutes of steps. A longer drive keeps its last part (the replay still ends
    // at the park) but no longer counts as a whole drive for the best.
    static constexpr size_t kCapacity = 15000;

    PlayerVehiclesManager* playerVehiclesManager = nullptr; // wired by the scene: its active car is taped
    bool keepBestDrives = true; // a park offers the drive as the best one (off in benchmarks)

    const std::vector<RecordableData>& samples() const { return samples_; }
    // Steps the run has played since the level started: the clock the ghost follows.
    int steps() const { return steps_; }
    // Whether the tape runs on this step.
    bool IsTaping() const { return taping_ && panel_ == GameplayUIPanel::playPanel; }
    // The tape lost its first part to the room limit.
    bool trimmed() const { return trimmed_; }

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    static void Describe(TypeBuilder<RunTape>& t);

private:
    void Begin(const RunEvent& e);
    void Parked();
    // One sample of the active car's pose now.
    void Take();

    RunSubscription run_;
    std::vector<RecordableData> samples_;
    int steps_ = 0;
    bool taping_ = false;
    bool trimmed_ = false;
    bool failed_ = false; // the fail panel showed in this run (a revive does not clear it)
    GameModes mode_ = GameModes::beginner;
    int level_ = 0;
    GameplayUIPanel panel_ = GameplayUIPanel::none;
};
