// Parking sensors on a car: a slab of each bumper's width swept ahead finds the nearest solid ahead of it
// (hurdles and parked cars alike; triggers, the spot's markings and the car itself are not seen),
// beeps quicken as the nearer one closes in, a steady tone sounds under 0.3 m, and a small bar for
// each end shows how close it is. Off while "AID_SENSORS" is 0.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

#include <array>

class AudioClip;
class AudioSource;
class Image;
class Rigidbody;

class ParkingSensors : public Behaviour {
    PARKYARD_BEHAVIOUR(ParkingSensors)
public:
    // What each bumper looks out with: a slab of the bumper's width, this high and deep (half
    // measures, metres), swept ahead, so no hurdle however thin stands unseen between two sensors.
    static constexpr float kSlabHalfHeight = 0.1f;
    static constexpr float kSlabHalfDepth = 0.05f;
    static constexpr float kReadingPeriod = 0.1f; // seconds of game time between readings

    // The bumpers in the car's space, set by the car's builder: their z, the width the sweeps cover and
    // the height they look out at, metres.
    float frontBumperZ = 2.1f;
    float rearBumperZ = -2.1f;
    float bumperWidth = 1.7f;
    float sensorHeight = 0.5f;

    AudioSource* beeper = nullptr;         // plays the beeps and the steady tone
    const AudioClip* beepClip = nullptr;   // one short beep
    const AudioClip* steadyClip = nullptr; // the looped tone
    GameObject* sensorBars = nullptr;      // the bars' group on the play panel, shown while the aid is on
    Image* frontSensorBar = nullptr;       // filled images, coloured by stage
    Image* rearSensorBar = nullptr;
    std::array<Color, 5> levelColors{}; // a bar's colour at each stage (SensorLevel), set by the builder

    // Read back each frame: metres to the nearest solid ahead of each bumper (kSensorReach when none),
    // their stages (SensorLevel) and the seconds between beeps for the nearer one.
    float frontDistance = 0.0f;
    float rearDistance = 0.0f;
    int frontLevel = 0;
    int rearLevel = 0;
    float beepInterval = 0.0f;
    int beepCount = 0; // beeps played since the car was enabled

    // Metres from the front bumper (x) and the rear bumper (y) to the nearest solid ahead of each;
    // kSensorReach for an end with none within it.
    Vector2 Measure() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Describe(TypeBuilder<ParkingSensors>& t);

private:
    void Sound(float interval);
    void ShowBar(Image* bar, float distance, int level) const;
    void Silence();

    Rigidbody* body_ = nullptr;
    float sinceBeep_ = 0.0f;
    float sinceReading_ = 0.0f;
    bool read_ = false; // a reading stands since the aid came on
    bool steady_ = false;
};
