// The replay moves its model and the camera on the unscaled clock; the run underneath stays as the
// panel left it, and closing puts the camera back where it stood.
#include "gameplay/ReplayView.h"

#include "ai/RunTape.h"
#include "gameplay/GamePlayManager.h"
#include "vehicle/CarCameraController_Orbit.h"
#include "vehicle/PlayerVehiclesManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <cstdio>

// Opening copies the run's tape, picks the model by the active car's index, hides the result panel
// and takes the camera rig over from its controller. While open, Update advances the clock and
// puts the model at the tape's pose for that time, then LateUpdate frames the model. A non-null
// from_ is what marks the replay as open, and it also remembers which panel to bring back. Closing
// hands the panel and the rig back.
PARKYARD_REGISTER(ReplayView);

void ReplayView::Describe(TypeBuilder<ReplayView>& t) {
    t.Field("topView", &ReplayView::topView);
    t.Property("isOpen", [](const ReplayView& v) { return Value(v.isOpen()); });
    t.Property("time", [](const ReplayView& v) { return Value(v.clock().time()); });
    t.Property("duration", [](const ReplayView& v) { return Value(v.clock().duration()); });
    t.Property("playing", [](const ReplayView& v) { return Value(v.clock().playing()); });
    t.Property("speed", [](const ReplayView& v) { return Value(v.clock().speed()); });
    t.Property("atRunCarPose", [](const ReplayView& v) { return Value(v.AtRunCarPose()); });
    t.Op("OpenReplay", &ReplayView::OpenReplay);
    t.Op("CloseReplay", &ReplayView::CloseReplay);
    t.Op("ToggleReplayPlay", &ReplayView::ToggleReplayPlay);
    t.Op("SetReplaySpeed", &ReplayView::SetReplaySpeed);
    t.Op("ToggleReplayView", &ReplayView::ToggleReplayView);
}

// False while the replay is closed, because model_ is null then. Both limits are strict: 4 cm and
// half a degree apart passes, a full degree does not.
bool ReplayView::AtRunCarPose() const {
    const PlayerVehiclesManager* cars = gamePlayManager ? gamePlayManager->playerVehiclesManager : nullptr;
    const GameObject* car = cars ? cars->currentActivePlayerVehicle : nullptr;
    if (!model_ || !car) return false;
    const Transform* a = model_->transform();
    const Transform* b = car->transform();
    const float turn = std::abs(Quat::Angle(a->rotation(), b->rotation()));
    return Vec3::Distance(a->position(), b->position()) < 0.05f && turn < 1.0f;
}

// Every check comes before the first change of state, so a refused opening leaves the panel, the
// camera and the car models as they were.
void ReplayView::OpenReplay() {
    if (isOpen()) return;
    GamePlayManager* run = gamePlayManager;
    GameObject* from = nullptr;
    if (run && run->activeUIPanel == GameplayUIPanel::completePanel) from = run->completePanel;
    if (run && run->activeUIPanel == GameplayUIPanel::failPanel) from = run->failPanel;
    // A non-null from also proves that run is non-null, which the code below relies on.
    if (!from || !runTape) {
        Log::Warning("ReplayView: a replay opens only from the complete or fail panel of a run");
        return;
    }
    if (runTape->samples().empty()) {
        Log::Warning("ReplayView: the run's tape is empty; there is nothing to replay");
        return;
    }
    const PlayerVehiclesManager* cars = run->playerVehiclesManager;
    const int car = cars ? cars->currentActiveCarIndex : 0;
    // The sign is tested before the cast, since -1 as a size_t would become a huge index.
    if (car < 0 || car >= static_cast<int>(models.size()) || !models[static_cast<size_t>(car)]) {
        Log::Warning("ReplayView: no replay model for car " + std::to_string(car));
        return;
    }
    // Order matters: the track is built on the address of this member copy, and the clock takes
    // its length from the track.
    samples_ = runTape->samples();
    track_ = PoseTrack(&samples_);
    clock_.Reset(track_.duration());
    from_ = from;
    from_->SetActive(false);
    model_ = models[static_cast<size_t>(car)];
    model_->SetActive(true);
    // The rig's pose and field of view must be saved before PlaceCamera first overwrites them in
    // LateUpdate. The controller stays off for as long as PlaceCamera sets the rig.
    if (carCameraController) {
        Transform* rig = carCameraController->transform();
        cameraPosition_ = rig->position();
        cameraRotation_ = rig->rotation();
        if (carCameraController->mCamera) cameraFov_ = carCameraController->mCamera->fieldOfView;
        carCameraController->SetEnabled(false);
    }
    if (replayPanel) replayPanel->SetActive(true);
    Log::Info("ReplayView: replaying " + std::to_string(samples_.size()) + " steps");
    Place();
    Refresh();
}

void ReplayView::CloseReplay() {
    if (!isOpen()) return;
    if (replayPanel) replayPanel->SetActive(false);
    if (model_) model_->SetActive(false);
    model_ = nullptr;
    // The saved pose goes back before the controller is enabled, so it resumes from where it was
    // stopped.
    if (carCameraController) {
        Transform* rig = carCameraController->transform();
        rig->SetPosition(cameraPosition_);
        rig->SetRotation(cameraRotation_);
        if (carCameraController->mCamera) carCameraController->mCamera->fieldOfView = cameraFov_;
        carCameraController->SetEnabled(true);
    }
    // from_ is cleared last because it is still needed to show the panel. The clock and samples
    // keep their values until the next opening.
    from_->SetActive(true);
    from_ = nullptr;
}

void ReplayView::ToggleReplayPlay() {
    clock_.TogglePlay();
    Refresh();
}

void ReplayView::SetReplaySpeed(float speed) {
    clock_.SetSpeed(speed);
    Refresh();
}

void ReplayView::ToggleReplayView() {
    topView = !topView;
    PlaceCamera();
    Refresh();
}

void ReplayView::Update() {
    if (!isOpen()) return;
    // Read before Advance, which may stop the clock: that frame still refreshes, so the labels
    // show the final time and "PLAY". A clock that stays paused skips the label work.
    const bool wasPlaying = clock_.playing();
    clock_.Advance(Time::unscaledDeltaTime());
    Place();
    if (wasPlaying || clock_.playing()) Refresh();
}

void ReplayView::LateUpdate() {
    if (isOpen()) PlaceCamera();
}

void ReplayView::Place() {
    if (!model_) return;
    const RecordableData pose = track_.At(clock_.time());
    model_->transform()->SetPosition(pose.position);
    model_->transform()->SetEulerAngles(pose.rotation);
}

void ReplayView::PlaceCamera() {
    if (!model_ || !carCameraController) return;
    const CameraSettings& view =
        topView ? carCameraController->topViewSettings : carCameraController->backViewSettings;
    const Transform* car = model_->transform();
    Vector3 ahead = car->forward();
    // Only the heading counts, so a pitched car does not tilt the view. A car pointing almost
    // straight up or down has no usable heading, and world Z stands in to avoid dividing by zero.
    ahead.y = 0.0f;
    const float length = Vec3::Magnitude(ahead);
    ahead = length > 1e-4f ? ahead / length : Vector3(0, 0, 1);
    const Vector3 look = car->position() + ahead * view.cam_view_angle_adjst_Z + Vector3(0, 0.5f, 0);
    Transform* rig = carCameraController->transform();
    // The height is added to the look point, itself 0.5 above the car's origin. With the car at
    // the origin facing +Z, distance 6, height 2 and no Z adjustment, the camera stands at (0,
    // 2.5, -6). LookAt comes second because the rotation depends on the position.
    rig->SetPosition(look - ahead * view.cam_distance + Vector3(0, view.cam_height, 0));
    rig->LookAt(look);
    if (carCameraController->mCamera) carCameraController->mCamera->fieldOfView = view.cam_fov;
}

void ReplayView::Refresh() {
    if (replayPlayLabel) replayPlayLabel->text = clock_.playing() ? "PAUSE" : "PLAY";
    char buffer[48];
    if (replaySpeedLabel) {
        // %g drops trailing zeros, so 1 reads "1x" and 0.5 reads "0.5x".
        std::snprintf(buffer, sizeof(buffer), "%gx", static_cast<double>(clock_.speed()));
        replaySpeedLabel->text = buffer;
    }
    if (replayViewLabel) replayViewLabel->text = topView ? "FOLLOW" : "TOP";
    if (replayTimeLabel) {
        std::snprintf(buffer, sizeof(buffer), "%.1f / %.1f s", static_cast<double>(clock_.time()),
                      static_cast<double>(clock_.duration()));
        replayTimeLabel->text = buffer;
    }
}
