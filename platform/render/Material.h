// How a surface looks: a colour, a main texture by name, and an emission map and colour that light
// it from within (a car's back lights switch these). Materials are shared: changing one changes
// every renderer that uses it.
#pragma once

#include "platform/engine/Math.h"

#include <string>
#include <string_view>

class Material {
public:
    explicit Material(std::string name = "Material", Color color = Color::White());

    std::string name;
    Color color = Color::White(); // multiplies the main texture; its alpha counts only when translucent
    bool translucent = false;     // blended over the opaque scene by the colour's alpha, after it
    std::string mainTexture;      // a texture by name; empty: plain colour
    Vector2 mainTextureScale{1.0f, 1.0f}; // repeats of the texture across the mesh's 0..1 mapping
    Vector2 mainTextureOffset{0.0f, 0.0f};
    std::string emissionMap;              // a texture by name; empty: the colour alone
    Color emissionColor = Color::Black(); // added light, multiplied by the emission map
    float smoothness = 0.2f;              // 0 matt .. 1 glossy highlight

    // The same fields by their shader property names: "_Color", "_MainTex", "_EmissionColor" and
    // "_EmissionMap". Unknown names change nothing and log once.
    void SetColor(std::string_view property, Color value);
    Color GetColor(std::string_view property) const;
    void SetTexture(std::string_view property, std::string textureName);
    std::string GetTexture(std::string_view property) const;
};
