// The instant replay of the run's last attempt, opened from the complete or the fail panel. A model
// of the run's car (no physics: the run's own car never moves again) follows the run's tape on the
// real clock, since the panels stop game time; the camera looks from above or follows behind. Play
// and pause, three speeds, and a close button back to the panel it came from. At the end it stands
// at the last pose: the parked pose after a park.
#pragma once

#include "ai/PoseTrack.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

#include <vector>

class CarCameraController_Orbit;
class GamePlayManager;
class RunTape;
class Text;

class ReplayView : public Behaviour {
    PARKYARD_BEHAVIOUR(ReplayView)
public:
    GamePlayManager* gamePlayManager = nullptr;
    RunTape* runTape = nullptr;
    CarCameraController_Orbit* carCameraController = nullptr;
    GameObject* replayPanel = nullptr;
    std::vector<GameObject*> models;  // one model per garage car, inactive
    Text* replayPlayLabel = nullptr;  // "PAUSE" while playing, "PLAY" otherwise
    Text* replaySpeedLabel = nullptr; // "1x"
    Text* replayViewLabel = nullptr;  // the view the toggle goes to
    Text* replayTimeLabel = nullptr;  // "3.2 / 12.6 s"
    bool topView = true;              // the view from above; off: following behind

    bool isOpen() const { return from_ != nullptr; }
    const ReplayClock& clock() const { return clock_; }
    GameObject* activeModel() const { return model_; }
    // The replay's model stands where the run's car stands (within 5 cm and 1 degree).
    bool AtRunCarPose() const;

    // Opens over the complete or fail panel that shows; anywhere else it logs and does nothing.
    void OpenReplay();
    void CloseReplay();
    void ToggleReplayPlay();
    void SetReplaySpeed(float speed);
    void ToggleReplayView();

    void Update() override;
    void LateUpdate() override;

    static void Describe(TypeBuilder<ReplayView>& t);

private:
    void Place();
    void PlaceCamera();
    void Refresh();

    ReplayClock clock_;
    PoseTrack track_;
    std::vector<RecordableData> samples_; // the tape as it stood when the replay opened
    GameObject* from_ = nullptr;          // the panel to go back to
    GameObject* model_ = nullptr;
    Vector3 cameraPosition_{0.0f};
    Quaternion cameraRotation_{1, 0, 0, 0};
    float cameraFov_ = 60.0f;
};
