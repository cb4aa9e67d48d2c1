// The steering wheel: pointer entries record where the finger is, and the frame update turns that
// into the wheel's angle, its picture's rotation and the published steer value.
#include "vehicle/SteeringWheel.h"

#include <cmath>
#include <string>

PARKYARD_REGISTER(SteeringWheel);

float SteeringWheelFingerAngle(Vector2 point, Vector2 centre) {
    const Vector2 from = point - centre;
    const float lengths = glm::length(from); // times the length of the up direction, 1
    if (lengths < 1e-15f) return 0.0f;
    const float cosine = Mathf::Clamp(from.y / lengths, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

namespace {
Vector3 AsVector3(Vector2 v) {
    return {v.x, v.y, 0.0f};
}
bool SetFromVector3(Vector2& out, const Value& v) {
    const auto* p = std::get_if<Vector3>(&v);
    if (p) out = {p->x, p->y};
    return p != nullptr;
}
template <class C> Value NameOf(const Handle<C>& h) {
    return h ? h->gameObject()->name : std::string();
}
} // namespace

void SteeringWheel::Describe(TypeBuilder<SteeringWheel>& t) {
    t.Property("steeringWheelTexture", [](const SteeringWheel& w) { return NameOf(w.steeringWheelTexture); });
    t.Property("steeringWheelRect", [](const SteeringWheel& w) { return NameOf(w.steeringWheelRect); });
    t.Property("steeringWheelCanvasGroup",
               [](const SteeringWheel& w) { return NameOf(w.steeringWheelCanvasGroup); });
    t.Property("eventTrigger", [](const SteeringWheel& w) { return NameOf(w.eventTrigger); });
    t.Field("input", &SteeringWheel::input);
    t.Field("steeringWheelAngle", &SteeringWheel::steeringWheelAngle);
    t.Field("steeringWheelMaximumsteerAngle", &SteeringWheel::steeringWheelMaximumsteerAngle);
    t.Field("steeringWheelResetPosSpeed", &SteeringWheel::steeringWheelResetPosSpeed);
    t.Field("steeringWheelCenterDeadZoneRadius", &SteeringWheel::steeringWheelCenterDeadZoneRadius);
    // Screen points read and write as vectors with z 0.
    t.Property(
        "steeringWheelCenter", [](const SteeringWheel& w) { return Value(AsVector3(w.steeringWheelCenter)); },
        [](SteeringWheel& w, const Value& v) { return SetFromVector3(w.steeringWheelCenter, v); });
    t.Property(
        "steeringWheelTouchPos",
        [](const SteeringWheel& w) { return Value(AsVector3(w.steeringWheelTouchPos)); },
        [](SteeringWheel& w, const Value& v) { return SetFromVector3(w.steeringWheelTouchPos, v); });
    t.Field("steeringWheelTempAngle", &SteeringWheel::steeringWheelTempAngle);
    t.Field("steeringWheelNewAngle", &SteeringWheel::steeringWheelNewAngle);
    t.Field("steeringWheelPressed", &SteeringWheel::steeringWheelPressed);
    t.Op("SteeringWheelInit", &SteeringWheel::SteeringWheelInit);
    t.Op("SteeringWheelEventsInit", &SteeringWheel::SteeringWheelEventsInit);
    t.Op("SteeringWheelControlling", &SteeringWheel::SteeringWheelControlling);
    // The two queries return values, so scripts read them like fields.
    t.Property("GetSteeringWheelInput",
               [](const SteeringWheel& w) { return Value(w.GetSteeringWheelInput()); });
    t.Property("isSteeringWheelPressed",
               [](const SteeringWheel& w) { return Value(w.isSteeringWheelPressed()); });
}

void SteeringWheel::Awake() {
    steeringWheelTexture = GetComponent<Image>();
}

void SteeringWheel::Update() {
    SteeringWheelInit();
    SteeringWheelControlling();
    input = GetSteeringWheelInput();
}

void SteeringWheel::OnDisable() {
    input = 0.0f;
    steeringWheelPressed = false;
}

void SteeringWheel::SteeringWheelInit() {
    if (initialised_ || !steeringWheelTexture) return;
    initialised_ = true;
    GameObject* wheel = steeringWheelTexture->gameObject();
    wheelObject_ = wheel;
    steeringWheelRect = wheel->GetComponent<RectTransform>();
    steeringWheelCanvasGroup = wheel->GetComponent<CanvasGroup>();
    // The layout is settled by the first frame, so the pivot found now stays the centre until the
    // controls are laid out anew.
    RecentreOnScreen();
    SteeringWheelEventsInit();
}

void SteeringWheel::RecentreOnScreen() {
    if (!initialised_ || !steeringWheelRect) return;
    const Vector3 pivot = steeringWheelRect->position();
    steeringWheelCenter = {pivot.x, pivot.y};
}

void SteeringWheel::SteeringWheelEventsInit() {
    GameObject* wheel = wheelObject_.Get();
    eventTrigger = wheel ? wheel->GetComponent<EventTrigger>() : nullptr;
    if (!eventTrigger) return;
    Handle<SteeringWheel> self(this);
    eventTrigger->AddEntry(EventTriggerType::PointerDown, [self](PointerEventData& data) {
        SteeringWheel* w = self.Get();
        if (!w) return;
        data.Use();
        w->steeringWheelPressed = true;
        w->steeringWheelTouchPos = data.position;
        w->steeringWheelTempAngle = SteeringWheelFingerAngle(data.position, w->steeringWheelCenter);
    });
    eventTrigger->AddEntry(EventTriggerType::Drag, [self](PointerEventData& data) {
        SteeringWheel* w = self.Get();
        if (!w) return;
        data.Use();
        w->steeringWheelTouchPos = data.position;
    });
    eventTrigger->AddEntry(EventTriggerType::EndDrag, [self](PointerEventData&) {
        if (SteeringWheel* w = self.Get()) w->steeringWheelPressed = false;
    });
}

void SteeringWheel::SteeringWheelControlling() {
    if (!steeringWheelCanvasGroup || !steeringWheelRect) {
        if (GameObject* wheel = wheelObject_.Get()) wheel->SetActive(false);
        return;
    }
    if (steeringWheelPressed) {
        steeringWheelNewAngle = SteeringWheelFingerAngle(steeringWheelTouchPos, steeringWheelCenter);
        if (glm::length(steeringWheelTouchPos - steeringWheelCenter) > steeringWheelCenterDeadZoneRadius) {
            // The finger angle grows clockwise on the right half and shrinks clockwise on the left.
            const float d = steeringWheelNewAngle - steeringWheelTempAngle;
            steeringWheelAngle += steeringWheelTouchPos.x > steeringWheelCenter.x ? d : -d;
        }
        const float limit = std::fabs(steeringWheelMaximumsteerAngle);
        steeringWheelAngle = Mathf::Clamp(steeringWheelAngle, -limit, limit);
        // Also inside the dead zone, so leaving it does not make the wheel jump.
        steeringWheelTempAngle = steeringWheelNewAngle;
    } else if (steeringWheelAngle != 0.0f) {
        if (std::fabs(steeringWheelResetPosSpeed) > std::fabs(steeringWheelAngle)) {
            // The last step lands on 0 and leaves the picture as it is until the next frame.
            steeringWheelAngle = 0.0f;
            return;
        }
        steeringWheelAngle +=
            steeringWheelAngle > 0.0f ? -steeringWheelResetPosSpeed : steeringWheelResetPosSpeed;
    }
    steeringWheelRect->transform()->SetEulerAngles({0.0f, 0.0f, -steeringWheelAngle});
}

float SteeringWheel::GetSteeringWheelInput() const {
    // A maximum of 0 (a script's mistake) would divide by zero; such a wheel cannot turn anyway.
    if (steeringWheelMaximumsteerAngle == 0.0f) return 0.0f;
    const float hundredths = steeringWheelAngle / steeringWheelMaximumsteerAngle * 100.0f;
    return static_cast<float>(Mathf::RoundToInt(hundredths)) / 100.0f;
}
