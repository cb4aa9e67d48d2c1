// The player's car as the game sees it, apart from the driving physics: hurdle hits cost lives and
// leave a hit effect, the back lights follow the brake and the gear, the body freezes and is released,
// the name tag shows in the AI race, and the confetti celebrates a park.
#pragma once

#include "core/VehicleTypes.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Camera;
class Material;
class Rigidbody;
class TextMesh;

class PlayerVehicle : public Behaviour {
    PARKYARD_BEHAVIOUR(PlayerVehicle)
public:
    Rigidbody* m_rigidbody = nullptr;
    // Makes a fresh hit effect; the car places each one at the contact point and removes it 2 s later.
    std::function<GameObject*()> hitEffect;
    Handle<Transform> pointForRevival;                // the last revive point passed; the level's start point at first
    std::shared_ptr<Material> backLightMaterial;      // shared by the back lights; its emission is switched
    std::string texture_brakeLightEmission;           // emission map with the brake lights lit
    std::string texture_reverseLightEmission;         // emission map with the reversing lights lit
    std::string texture_brakeAndReverseLightEmission; // both lit; also the map while the lights are off
    GameObject* playerTagForMultiplayer = nullptr;    // the name tag, shown only in the AI race
    TextMesh* tag_tm_bg = nullptr;                    // the tag's shadow text
    TextMesh* tag_tm = nullptr;                       // the tag's front text; always the same string
    Camera* animCamera = nullptr;                     // celebration camera, on while a park is celebrated
    std::vector<GameObject*> confettis;
    Color color_FullEmission = Color::White(); // emission colour of lit lights
    Color color_NoEmission = Color::Black();   // emission colour of unlit lights

    void SetNameTagOnVehicle(const std::string& name);
    // Activate / deactivate every confetti object, in order.
    void SwitchOnConfettis();
    void SwitchOffConfettis();
    // Freezes every position and rotation axis of the body.
    void FreezeVehicle();
    // Clears every constraint of the body.
    void ReleaseVehicle();
    void Respawn();
    // Brake and gear to back lights; a gear other than drive or reverse changes nothing.
    void SetBackLightState(GearState gearState, bool isBrakePressed);
    void ON_BrakeLights();
    void OFF_BrakeLights();
    void ON_ReverseLights();
    void OFF_ReverseLights();
    void ON_BrakeAndReverseLights();
    void OFF_BrakeAndReverseLights();

    // A hurdle (anything not tagged "NotHurdle") costs a life and leaves a hit effect.
    void OnCollisionEnter(const Collision& collision) override;
    // A "RevivePoint" trigger becomes the revive point.
    void OnTriggerEnter(Collider& other) override;

    static void Describe(TypeBuilder<PlayerVehicle>& t);

private:
    // The emission map first, then the colour.
    void SetBackLight(const std::string& emissionMap, Color emissionColor);
};
