// Textures by name: materials and sprites refer to a texture by its name, and anything that makes a
// picture in code (the yard's surfaces, a steering wheel, a flag) registers it here under that name.
#pragma once

#include "platform/render/Texture2D.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TextureRegistry {
public:
    // Registers under the texture's own name, replacing an earlier texture of that name.
    static void Register(std::shared_ptr<Texture2D> texture);
    // nullptr when no texture has that name.
    static std::shared_ptr<Texture2D> Find(std::string_view name);
    static bool Has(std::string_view name) { return Find(name) != nullptr; }
    static void Remove(std::string_view name);
    static std::vector<std::string> Names();
    // Logs "Render: no texture named X" the first time each missing name is drawn; the draw then
    // falls back to plain colour.
    static void ReportMissing(std::string_view name);
};
