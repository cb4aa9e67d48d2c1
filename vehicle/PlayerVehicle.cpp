// The player car's hits, lights, freezing, name tag and confetti.
#include "vehicle/PlayerVehicle.h"

#include "core/RunEvents.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/TextMesh.h"

// Turns physics contacts, gear and brake input, and named operations into visible changes on the
// player's car. A collision passes through filters, then shows an effect and is reported to the
// run through RunEvents, while a trigger can move the revival point. Every back light change ends
// in SetBackLight, which rewrites one shared material, so the latest call decides the whole lamp
// state. Freezing and releasing act only through the rigidbody's constraints. Unset tags, confetti
// entries, body and material are skipped.
PARKYARD_REGISTER(PlayerVehicle);

namespace {
constexpr float kHitEffectSeconds = 2.0f;
} // namespace

void PlayerVehicle::Describe(TypeBuilder<PlayerVehicle>& t) {
    t.Field("texture_brakeLightEmission", &PlayerVehicle::texture_brakeLightEmission);
    t.Field("texture_reverseLightEmission", &PlayerVehicle::texture_reverseLightEmission);
    t.Field("texture_brakeAndReverseLightEmission", &PlayerVehicle::texture_brakeAndReverseLightEmission);
    // The tag's texts, for scripts to read.
    t.Property("tag_tm",
               [](const PlayerVehicle& v) { return Value(v.tag_tm ? v.tag_tm->text : std::string()); });
    t.Property("tag_tm_bg",
               [](const PlayerVehicle& v) { return Value(v.tag_tm_bg ? v.tag_tm_bg->text : std::string()); });
    t.Op("SetNameTagOnVehicle", &PlayerVehicle::SetNameTagOnVehicle);
    t.Op("SwitchOnConfettis", &PlayerVehicle::SwitchOnConfettis);
    t.Op("SwitchOffConfettis", &PlayerVehicle::SwitchOffConfettis);
    t.Op("FreezeVehicle", &PlayerVehicle::FreezeVehicle);
    t.Op("ReleaseVehicle", &PlayerVehicle::ReleaseVehicle);
    t.Op("Respawn", &PlayerVehicle::Respawn);
    t.Op("ON_BrakeLights", &PlayerVehicle::ON_BrakeLights);
    t.Op("OFF_BrakeLights", &PlayerVehicle::OFF_BrakeLights);
    t.Op("ON_ReverseLights", &PlayerVehicle::ON_ReverseLights);
    t.Op("OFF_ReverseLights", &PlayerVehicle::OFF_ReverseLights);
    t.Op("ON_BrakeAndReverseLights", &PlayerVehicle::ON_BrakeAndReverseLights);
    t.Op("OFF_BrakeAndReverseLights", &PlayerVehicle::OFF_BrakeAndReverseLights);
}

// Both texts are written together because the background one is the shadow of the front one;
// updating only one would show two names overlapping.
void PlayerVehicle::SetNameTagOnVehicle(const std::string& name) {
    if (tag_tm_bg) tag_tm_bg->text = name;
    if (tag_tm) tag_tm->text = name;
}

void PlayerVehicle::SwitchOnConfettis() {
    for (GameObject* c : confettis)
        if (c) c->SetActive(true);
}

void PlayerVehicle::SwitchOffConfettis() {
    for (GameObject* c : confettis)
        if (c) c->SetActive(false);
}

void PlayerVehicle::FreezeVehicle() {
    // ParkingSensors falls silent when its body's constraints equal FreezeAll exactly, so a
    // partial freeze here would leave it beeping.
    if (m_rigidbody) m_rigidbody->SetConstraints(RigidbodyConstraints::FreezeAll);
}

void PlayerVehicle::ReleaseVehicle() {
    if (m_rigidbody) m_rigidbody->SetConstraints(RigidbodyConstraints::None);
}

// Only lifts the constraints; the car is not moved and pointForRevival is not read, so placing the
// car is left to the caller.
void PlayerVehicle::Respawn() {
    ReleaseVehicle();
}

// Braking in drive lights the brake map in full, and letting go blackens the emission. In reverse,
// braking lights the combined map, and letting go falls back to the reversing map, still lit. In
// another gear the lamps keep their last state even when the brake changes.
void PlayerVehicle::SetBackLightState(GearState gearState, bool isBrakePressed) {
    if (gearState == GearState::drive) {
        if (isBrakePressed)
            SetBackLight(texture_brakeLightEmission, color_FullEmission);
        else
            SetBackLight(texture_brakeAndReverseLightEmission, color_NoEmission);
    } else if (gearState == GearState::reverse) {
        if (isBrakePressed)
            SetBackLight(texture_brakeAndReverseLightEmission, color_FullEmission);
        else
            SetBackLight(texture_reverseLightEmission, color_FullEmission);
    }
}

void PlayerVehicle::ON_BrakeLights() {
    SetBackLight(texture_brakeLightEmission, color_FullEmission);
}
// One material holds a single map and colour, so this also darkens lit reversing lights; to keep
// those, call ON_ReverseLights afterwards.
void PlayerVehicle::OFF_BrakeLights() {
    SetBackLight(texture_brakeAndReverseLightEmission, color_NoEmission);
}
void PlayerVehicle::ON_ReverseLights() {
    SetBackLight(texture_reverseLightEmission, color_FullEmission);
}
void PlayerVehicle::OFF_ReverseLights() {
    SetBackLight(texture_brakeAndReverseLightEmission, color_NoEmission);
}
void PlayerVehicle::ON_BrakeAndReverseLights() {
    SetBackLight(texture_brakeAndReverseLightEmission, color_FullEmission);
}
void PlayerVehicle::OFF_BrakeAndReverseLights() {
    SetBackLight(texture_brakeAndReverseLightEmission, color_NoEmission);
}

void PlayerVehicle::SetBackLight(const std::string& emissionMap, Color emissionColor) {
    if (!backLightMaterial) return;
    backLightMaterial->SetTexture("_EmissionMap", emissionMap);
    backLightMaterial->SetColor("_EmissionColor", emissionColor);
}

void PlayerVehicle::OnCollisionEnter(const Collision& collision) {
    GameObject* other = collision.gameObject();
    // Logged ahead of the filters, so contacts that cost nothing appear too.
    Log::Info(gameObject()->name + " collided With " + (other ? other->name : std::string()));
    // A collision without an object passes this test and still counts as a hit if it has a contact
    // point.
    if (other && other->CompareTag("NotHurdle")) return;
    // Without a point there is nowhere to show the hit, and the contact does not count.
    if (collision.contactCount() == 0) return;

    if (hitEffect) {
        // The factory may return null; the hit is still reported below.
        if (GameObject* effect = hitEffect()) {
            // Detached so the effect stays at the point of impact instead of travelling with a
            // parent.
            effect->transform()->SetParent(nullptr);
            effect->transform()->SetPositionAndRotation(collision.GetContact(0).point, Quat::identity);
            Object::Destroy(effect, kHitEffectSeconds);
        }
    }

    // The run counts the lives; with no run the hit only shows.
    RunEvents::ReportHurdleHit(gameObject(), collision.GetContact(0).point);
}

void PlayerVehicle::OnTriggerEnter(Collider& other) {
    // The latest trigger entered wins, so driving back through an earlier point makes it current
    // again.
    if (other.CompareTag("RevivePoint")) pointForRevival = other.transform();
}
