// Images: one quad each; the renderer cuts filled images by method, origin and amount.
#include "platform/ui/Image.h"

#include "platform/engine/Log.h"

#include <cmath>

// Turns a laid-out rectangle into at most one quad, leaving out images that would show nothing.
PARKYARD_REGISTER(Image);

void Image::Describe(TypeBuilder<Image>& t) {
    t.Field("sprite", &Image::sprite);
    t.Property(
        "fillAmount", [](const Image& i) { return Value(i.fillAmount()); },
        [](Image& i, const Value& v) {
            auto f = AsFloat(v);
            if (f) i.SetFillAmount(*f);
            return f.has_value();
        });
}

void Image::SetFillAmount(float amount) {
    // NaN fails every ordered comparison, so it is replaced before clamping instead of relying on
    // the clamp to catch it.
    if (std::isnan(amount)) {
        Log::Warning("Image '" + gameObject()->name + "': fill amount is not a number, using 0");
        amount = 0.0f;
    }
    fillAmount_ = Mathf::Clamp01(amount);
}

void Image::Draw(UiDrawList& out, const RectTransform::Layout& layout, float alpha) const {
    Color c = DrawColor(alpha);
    if (c.a <= 0.0f) return;
    if (type == Type::Filled && fillAmount_ <= 0.0f) return;
    Placement p = Place(layout);
    // A negative sizeDelta can outweigh the parent: -40 on a stretched width of 30 gives -10, and
    // no quad is added.
    if (p.rect.width <= 0 || p.rect.height <= 0) return;
    UiQuad q;
    q.rect = p.rect;
    q.rotationDegrees = p.rotationDegrees;
    q.pivot = p.pivot;
    q.color = c;
    q.texture = sprite;
    // A simple image leaves the quad's fill fields at their defaults, so its fillAmount has no
    // effect.
    if (type == Type::Filled) {
        q.fill = fillMethod == FillMethod::Horizontal ? UiFill::Horizontal
                 : fillMethod == FillMethod::Vertical ? UiFill::Vertical
                                                      : UiFill::Radial360;
        q.fillAmount = fillAmount_;
        q.fillOrigin = fillOrigin;
        q.fillClockwise = fillClockwise;
    }
    out.items.emplace_back(std::move(q));
}
