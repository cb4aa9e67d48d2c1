// Property access by the names game code and scene data use.
#include "platform/render/Material.h"

#include "platform/engine/Log.h"

#include <set>

namespace {
void ReportUnknown(std::string_view property) {
    // Shared by all materials and all four accessors, so a name is logged once per run, whichever
    // of them meets it first.
    static std::set<std::string, std::less<>> reported;
    if (reported.insert(std::string(property)).second)
        Log::Warning("Render: materials have no property " + std::string(property));
}
} // namespace

Material::Material(std::string name, Color color) : name(std::move(name)), color(color) {}

// Names must match exactly, and only colour names count here: "_MainTex" changes nothing and is
// reported.
void Material::SetColor(std::string_view property, Color value) {
    if (property == "_Color")
        color = value;
    else if (property == "_EmissionColor")
        emissionColor = value;
    else
        ReportUnknown(property);
}

// An unknown name gives black, which a caller can't tell from a property that is set to black.
Color Material::GetColor(std::string_view property) const {
    if (property == "_Color") return color;
    if (property == "_EmissionColor") return emissionColor;
    ReportUnknown(property);
    return Color::Black();
}

void Material::SetTexture(std::string_view property, std::string textureName) {
    if (property == "_MainTex")
        mainTexture = std::move(textureName);
    else if (property == "_EmissionMap")
        emissionMap = std::move(textureName);
    else
        ReportUnknown(property);
}

// Returns a copy; an unknown name reads the same as a property with no texture set.
std::string Material::GetTexture(std::string_view property) const {
    if (property == "_MainTex") return mainTexture;
    if (property == "_EmissionMap") return emissionMap;
    ReportUnknown(property);
    return {};
}
