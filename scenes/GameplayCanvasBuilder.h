// The gameplay scene's two canvases: the main one with the eight panels of the run (play, pause,
// revive, fail, complete, settings, loading and fake loading) and their buttons, and the first-run
// tutorial. Each widget a behaviour refers to is wired into it and named after its field; a button
// no field names is named after the operation it calls and sits under its panel.
#pragma once

#include "platform/engine/Math.h"

#include <array>

class GameObject;
class GamePlayManager;
class Image;
class MobileInputManager;
class ReplayView;

// The parking sensors' two bars on the play panel, for the scene to wire into every car's sensors.
struct SensorBars {
    GameObject* group = nullptr; // shown while the sensors are on
    Image* front = nullptr;
    Image* rear = nullptr;
    std::array<Color, 5> levelColors{}; // by stage, from clear to the steady tone
};

class GameplayCanvasBuilder {
public:
    // Builds canvas_main with its panels and controls, wiring the run controller's widget fields,
    // the input manager's gear images and steering wheel, and the revive panel's behaviour. With a
    // replay, the complete and fail panels get a REPLAY button and the replay gets its bar.
    static void BuildMainCanvas(GamePlayManager& run, MobileInputManager& input,
                                ReplayView* replay = nullptr);
    // Builds the parking sensors' bars on the play panel (after BuildMainCanvas): a small box under
    // the distance to the spot with a bar for each end of the car, hidden until a car's sensors run.
    static SensorBars BuildSensorBars(GamePlayManager& run);
    // Builds canvas_tutorial: seven presses of its next button walk through the controls.
    static void BuildTutorialCanvas(GamePlayManager& run);
};
