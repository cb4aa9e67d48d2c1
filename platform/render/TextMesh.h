// Text standing in the scene, such as a name tag over a car. It lies in its object's local XY plane
// facing -Z (like a quad), is unlit, fades into the fog, and reads from both sides.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/TextRasterizer.h"
#include "platform/render/UiDrawList.h"

#include <string>
#include <vector>

class TextMesh : public Component {
public:
    ~TextMesh() override;

    std::string text; // UTF-8, '\n' breaks lines
    Color color = Color::White();
    float characterSize = 0.5f;             // metres per em of the font, before the object's scale
    UiAlign anchor = UiAlign::MiddleCenter; // which point of the text sits on the object's origin
    bool bold = true;
    bool enabled = true;

    bool isVisible() const;
    static const std::vector<TextMesh*>& All();

    // Where a block sits against a point or inside a rectangle for an alignment: 0, 0.5 or 1
    // across (left to right) and down (top to bottom).
    static Vector2 AlignmentFactors(UiAlign align);
    // How the lines of a block line up with each other for an alignment.
    static TextLineAlign LineAlignment(UiAlign align);

protected:
    void OnAttached() override;
    void OnDetached() override;

private:
    void Unlist();
};
