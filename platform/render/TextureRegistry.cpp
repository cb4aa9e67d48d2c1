// The process-wide table of textures by name.
#include "platform/render/TextureRegistry.h"

#include "platform/engine/Log.h"

#include <map>
#include <set>

namespace {
std::map<std::string, std::shared_ptr<Texture2D>, std::less<>>& Table() {
    static std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> table;
    return table;
}
} // namespace

void TextureRegistry::Register(std::shared_ptr<Texture2D> texture) {
    if (!texture) return;
    std::string name = texture->name();
    Table()[name] = std::move(texture);
}

std::shared_ptr<Texture2D> TextureRegistry::Find(std::string_view name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second;
}

void TextureRegistry::Remove(std::string_view name) {
    auto it = Table().find(name);
    if (it != Table().end()) Table().erase(it);
}

std::vector<std::string> TextureRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, texture] : Table())
        names.push_back(name);
    return names;
}

void TextureRegistry::ReportMissing(std::string_view name) {
    static std::set<std::string, std::less<>> reported;
    if (reported.insert(std::string(name)).second)
        Log::Warning("Render: no texture named " + std::string(name) + ", drawing plain colour");
}
