// Textures by name: materials and sprites refer to a texture by its name, and anything that makes a
// picture in code (the yard's surfaces, a steering wheel, a flag) registers it here under that name.
#pragma once

#include "platform/render/Texture2D.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TextureRegistry {
public:
    // Registers under the texture's own name, replacing an earlier texture of that name.
    static void Register(std::shared_ptr<Texture2D> texture);
    // Registers a name whose picture is painted on first Find, so runs that never draw it (headless
    // ones) never pay for painting. The painter's texture must carry `name`.
    using Painter = std::function<std::shared_ptr<Texture2D>()>;
    static void RegisterPainter(std::string name, Painter painter);
    // nullptr when no texture has that name.
    static std::shared_ptr<Texture2D> Find(std::string_view name);
    // Known by name, painted yet or not.
    static bool Has(std::string_view name);
    static void Remove(std::string_view name);
    static std::vector<std::string> Names();
    // Logs "Render: no texture named X" the first time each missing name is drawn; the draw then
    // falls back to plain colour.
    static void ReportMissing(std::string_view name);
};
