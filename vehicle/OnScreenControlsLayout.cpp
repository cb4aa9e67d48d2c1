// The controls' size and hand: the two stored settings and the layout they give.
#include "vehicle/OnScreenControlsLayout.h"

#include "core/ProgressKeys.h"
#include "vehicle/SteeringWheel.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/storage/ProgressStore.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <string>

// Turns two stored settings into a size and a hand, and moves the driving controls to match. The
// free functions read the settings and do the arithmetic, and Apply feeds them the builder's
// places it recorded on its first run. Place then writes each result to its RectTransform. Start
// runs Apply once, and a later change to a setting shows only when Apply is called again.
PARKYARD_REGISTER(OnScreenControlsLayout);

int StoredControlsScale() {
    const int stored = ProgressStore::GetInt(keys::ControlsScale, kControlsScaleDefault);
    const int kept = std::clamp(stored, kControlsScaleMin, kControlsScaleMax);
    // The store is left as it is, so a stored 150 is drawn at 130 and warns again on every read.
    if (kept != stored)
        Log::Warning(std::string(keys::ControlsScale) + " holds " + std::to_string(stored) +
                     ": the controls are drawn at " + std::to_string(kept) + "%");
    return kept;
}

bool StoredLeftHanded() {
    const int stored = ProgressStore::GetInt(keys::ControlsLeftHanded, 0);
    if (stored != 0 && stored != 1)
        Log::Warning(std::string(keys::ControlsLeftHanded) + " holds " + std::to_string(stored) +
                     ": read as " + (stored > 1 ? "1 (left-handed)" : "0 (right-handed)"));
    return stored >= 1;
}

int ControlsScaleStep(int percent, int direction) {
    // Clamping before the step makes the first press count: 200 stepped down becomes 130, then
    // 120, where a single clamp at the end would stop at 130. A direction of 0 steps down.
    const int kept = std::clamp(percent, kControlsScaleMin, kControlsScaleMax);
    return std::clamp(kept + (direction > 0 ? kControlsScaleStep : -kControlsScaleStep), kControlsScaleMin,
                      kControlsScaleMax);
}

ControlPlace PlaceControl(const ControlPlace& standard, int percent, bool leftHanded) {
    const float s = standard.scale * static_cast<float>(percent) / 100.0f;
    ControlPlace out{standard.anchor, standard.offset * (static_cast<float>(percent) / 100.0f), s};
    if (leftHanded) {
        // Only x mirrors: an anchor at 0 moves to 1, and an offset of 120 from it becomes -120, so
        // the control keeps its distance from the opposite edge.
        out.anchor.x = 1.0f - out.anchor.x;
        out.offset.x = -out.offset.x;
    }
    return out;
}

void OnScreenControlsLayout::Describe(TypeBuilder<OnScreenControlsLayout>& t) {
    t.Op("Apply", &OnScreenControlsLayout::Apply);
    t.Property("percent", [](const OnScreenControlsLayout& l) { return Value(l.percent()); });
    t.Property("leftHanded", [](const OnScreenControlsLayout& l) { return Value(l.leftHanded()); });
}

void OnScreenControlsLayout::Awake() {
    if (!instance) instance = this;
}

void OnScreenControlsLayout::Start() {
    Apply();
}

void OnScreenControlsLayout::Apply() {
    std::vector<RectTransform*> all;
    for (const Handle<RectTransform>& h : controls)
        all.push_back(h.Get());
    all.push_back(steerLeft.Get());
    all.push_back(steerRight.Get());
    // Recorded once, because after a layout the rects hold scaled values; reading them again at
    // 130% would give 1.69 times the size. A null control still takes an entry, which keeps the
    // indices in step with `all`.
    if (standard_.empty())
        for (RectTransform* rt : all)
            standard_.push_back(
                rt ? ControlPlace{rt->anchorMin, rt->anchoredPosition, rt->transform()->localScale().x}
                   : ControlPlace{});
    percent_ = StoredControlsScale();
    leftHanded_ = StoredLeftHanded();
    if (standard_.size() != all.size()) return; // the builder's list changed under it: nothing to go by
    const size_t k = controls.size();
    for (size_t i = 0; i < k; ++i)
        Place(all[i], PlaceControl(standard_[i], percent_, leftHanded_));
    const ControlPlace& left = standard_[k];
    const ControlPlace& right = standard_[k + 1];
    // With offsets 100 and 300 from the left edge, the left button takes -300 from the right edge
    // and the right button -100, so their order holds.
    Place(steerLeft.Get(), PlaceControl(leftHanded_ ? right : left, percent_, leftHanded_));
    Place(steerRight.Get(), PlaceControl(leftHanded_ ? left : right, percent_, leftHanded_));
}

void OnScreenControlsLayout::Place(RectTransform* rt, const ControlPlace& place) const {
    if (!rt) return;
    rt->anchorMin = rt->anchorMax = place.anchor;
    rt->anchoredPosition = place.offset;
    rt->transform()->SetLocalScale({place.scale, place.scale, 1.0f});
    // Comes last, when the wheel's new place and scale are already set.
    if (auto* wheel = rt->GetComponent<SteeringWheel>()) wheel->RecentreOnScreen();
}
