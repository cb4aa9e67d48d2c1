// The on-screen steering wheel the player turns with one finger, as an alternative to the steer
// buttons: the image follows the finger, springs back to the centre when let go, and publishes a
// steer value from -1 (full left) to 1 (full right) in steps of 0.01.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

// The unsigned angle in degrees (0..180) between the screen's up direction and `point` - `centre`;
// 0 when the point is on the centre. Pixels in, degrees out.
float SteeringWheelFingerAngle(Vector2 point, Vector2 centre);

class SteeringWheel : public Behaviour {
    PARKYARD_BEHAVIOUR(SteeringWheel)
public:
    Handle<Image> steeringWheelTexture;           // the wheel image; the one on this object once awake
    Handle<RectTransform> steeringWheelRect;      // the image's rectangle, turned to show the angle
    Handle<CanvasGroup> steeringWheelCanvasGroup; // on the wheel object; without it the wheel hides
    Handle<EventTrigger> eventTrigger;            // on the wheel object; receives the pointer entries

    float input = 0.0f;                             // published steer value, -1..1 in steps of 0.01
    float steeringWheelAngle = 0.0f;                // degrees, positive clockwise (right)
    float steeringWheelMaximumsteerAngle = 270.0f;  // largest angle either way, degrees
    float steeringWheelResetPosSpeed = 20.0f;       // return speed once let go, degrees per frame
    float steeringWheelCenterDeadZoneRadius = 5.0f; // pixels round the centre where a finger turns nothing
    Vector2 steeringWheelCenter{0.0f};              // the wheel's pivot on screen, pixels
    Vector2 steeringWheelTouchPos{0.0f};            // last finger position, pixels
    float steeringWheelTempAngle = 0.0f;            // finger angle at the previous update, degrees
    float steeringWheelNewAngle = 0.0f;             // finger angle at this update, degrees
    bool steeringWheelPressed = false;              // a finger holds the wheel

    // Once, on the first frame the image is known: takes the rectangle, the canvas group and the
    // centre, then registers the pointer entries.
    void SteeringWheelInit();
    // Appends pointer-down, drag and end-of-drag entries, in that order, to the wheel object's trigger.
    void SteeringWheelEventsInit();
    // The frame's angle: follows the finger while held, springs back once let go, then turns the image.
    void SteeringWheelControlling();
    // The steer value for the current angle: angle / maximum rounded to hundredths, halves to even.
    float GetSteeringWheelInput() const;
    bool isSteeringWheelPressed() const { return steeringWheelPressed; }
    // Takes the centre again from where the image now stands, once set up (the controls were moved
    // or resized); before that the set-up takes it.
    void RecentreOnScreen();

    void Awake() override;
    void Update() override;
    // Lets go and publishes 0 at once; the angle is kept and springs back once the wheel shows again.
    void OnDisable() override;

    static void Describe(TypeBuilder<SteeringWheel>& t);

private:
    Handle<GameObject> wheelObject_; // the image's object, known once set up
    bool initialised_ = false;
};
