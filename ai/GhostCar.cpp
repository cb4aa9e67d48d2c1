// The ghost loads its drive at each level start and is placed every frame from the tape's steps.
#include "ai/GhostCar.h"

#include "ai/RunTape.h"
#include "core/ProgressKeys.h"
#include "vehicle/PlayerVehiclesManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/storage/ProgressStore.h"

#include <algorithm>

// Shows the kept best drive as a second car beside the player's. Run events steer it: a level
// start loads the drive and picks a model in Begin, the end of a run switches that model off, and
// the play panel switches it on again. In between, Update asks time() for the tape's clock and
// places the model at the pose track_ gives for it. active_ links these steps, and while it is
// null Update does nothing.
PARKYARD_REGISTER(GhostCar);

void GhostCar::Describe(TypeBuilder<GhostCar>& t) {
    t.Property("hasDrive", [](const GhostCar& g) { return Value(g.hasDrive()); });
    t.Property("time", [](const GhostCar& g) { return Value(g.time()); });
    t.Property("moved", [](const GhostCar& g) { return Value(g.moved()); });
    t.Property("shown", [](const GhostCar& g) { return Value(g.activeModel() != nullptr); });
}

bool GhostCar::Shown() {
    return ProgressStore::GetInt(keys::GhostShown, 1) != 0;
}

void GhostCar::SetShown(bool shown) {
    ProgressStore::SetInt(keys::GhostShown, shown ? 1 : 0);
}

void GhostCar::Awake() {
    // The callback holds `this`, so the subscription must not outlive the component; OnDestroy
    // resets it for that reason.
    run_ = RunEvents::Subscribe([this](const RunEvent& e) {
        switch (e.moment) {
        case RunMoment::levelStarted:
            Begin(e);
            break;
        case RunMoment::levelCompleted:
        case RunMoment::levelFailed:
            // the run is over: the celebration, the panels and the replay show the player's car alone
            if (active_) active_->SetActive(false);
            break;
        case RunMoment::playPanelShown:
            if (active_) active_->SetActive(true); // a revive drives on with the ghost
            break;
        default:
            break;
        }
    });
}

void GhostCar::OnDestroy() {
    run_.Reset();
}

void GhostCar::Hide() {
    for (GameObject* m : models)
        if (m) m->SetActive(false);
    active_ = nullptr;
}

void GhostCar::Begin(const RunEvent& e) {
    // The old ghost is cleared before the first early return, so a hidden ghost or a level without
    // a drive does not inherit the last run's model.
    Hide();
    drive_.reset();
    track_ = PoseTrack();
    if (!Shown()) return;
    drive_ = ghost_drive::Load(ProgressStore::folder(), e.mode, e.level);
    if (!drive_) return;
    // The track is given the address of drive_'s samples, so it is replaced whenever drive_ is
    // loaded or reset.
    track_ = PoseTrack(&drive_->samples, drive_->step);
    // Without a manager, car 0 is assumed.
    const int car = playerVehiclesManager ? playerVehiclesManager->currentActiveCarIndex : 0;
    if (car < 0 || car >= static_cast<int>(models.size()) || !models[static_cast<size_t>(car)]) {
        Log::Warning("GhostCar: no ghost model for car " + std::to_string(car) + "; the run has no ghost");
        drive_.reset();
        track_ = PoseTrack();
        return;
    }
    active_ = models[static_cast<size_t>(car)];
    active_->SetActive(true);
    Log::Info("GhostCar: the best drive of " + drive_->mode + " level " + std::to_string(e.level) + " (" +
              std::to_string(drive_->parkTime) + " s) drives along");
    // Places the model at once, so it does not appear where the last run left it.
    Update();
}

bool GhostCar::moved() const {
    if (!active_ || !drive_) return false;
    // front() needs at least one sample; Load guarantees it, because Problem refuses a drive
    // without samples.
    return Vec3::Distance(active_->transform()->position(), drive_->samples.front().position) > 0.5f;
}

float GhostCar::time() const {
    if (!drive_ || !runTape) return 0.0f;
    // the run's clock: the tape takes one sample per physics step, whatever the kept drive's spacing
    return static_cast<float>(std::max(runTape->steps() - 1, 0)) * PoseTrack::kStep;
}

void GhostCar::Update() {
    if (!active_) return;
    const RecordableData pose = track_.At(time());
    Transform* t = active_->transform();
    t->SetPosition(pose.position);
    t->SetEulerAngles(pose.rotation);
}
