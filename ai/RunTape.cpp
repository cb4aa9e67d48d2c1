// The tape follows the run's moments and hands a clean park to the best-drive store.
#include "ai/RunTape.h"

#include "ai/GhostDrive.h"
#include "ai/PoseTrack.h"
#include "vehicle/PlayerVehiclesManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/storage/ProgressStore.h"

PARKYARD_REGISTER(RunTape);

void RunTape::Describe(TypeBuilder<RunTape>& t) {
    t.Property("sampleCount", [](const RunTape& r) { return Value(static_cast<int>(r.samples().size())); });
    t.Property("steps", [](const RunTape& r) { return Value(r.steps()); });
    t.Field("keepBestDrives", &RunTape::keepBestDrives);
}

void RunTape::Awake() {
    samples_.reserve(kCapacity);
    run_ = RunEvents::Subscribe([this](const RunEvent& e) {
        panel_ = e.panel;
        switch (e.moment) {
        case RunMoment::levelStarted:
            Begin(e);
            break;
        case RunMoment::levelCompleted:
            Parked();
            break;
        case RunMoment::levelFailed:
            if (taping_) Take(); // where the car stands as the run ends, after the last step moved it
            failed_ = true;
            break;
        default:
            break;
        }
    });
}

void RunTape::OnDestroy() {
    run_.Reset();
}

void RunTape::Begin(const RunEvent& e) {
    samples_.clear();
    steps_ = 0;
    taping_ = true;
    trimmed_ = false;
    failed_ = false;
    mode_ = e.mode;
    level_ = e.level;
}

void RunTape::Parked() {
    if (!taping_) return;
    Take(); // the parked pose itself: the step's sample came before the step that parked the car
    taping_ = false;
    if (!keepBestDrives) return;
    if (trimmed_ || failed_) {
        Log::Info(std::string("RunTape: the drive ") +
                  (trimmed_ ? "lost its start to the room limit" : "failed once") +
                  "; it is not offered as the best drive");
        return;
    }
    ghost_drive::Offer(ProgressStore::folder(), mode_, level_, true, samples_, PoseTrack::kStep);
}

void RunTape::FixedUpdate() {
    if (IsTaping()) Take();
}

void RunTape::Take() {
    const GameObject* car =
        playerVehiclesManager ? playerVehiclesManager->currentActivePlayerVehicle : nullptr;
    if (!car) return;
    ++steps_;
    if (samples_.size() == kCapacity) {
        // keep the newer half: one move now and then instead of a ring to unwind on every read
        samples_.erase(samples_.begin(), samples_.begin() + static_cast<long>(kCapacity / 2));
        if (!trimmed_) Log::Info("RunTape: the drive is longer than the tape; its start is dropped");
        trimmed_ = true;
    }
    const Transform* body = car->transform();
    samples_.push_back({body->position(), body->eulerAngles()});
}
