// The process-wide table of textures by name.
#include "platform/render/TextureRegistry.h"

#include "platform/engine/Log.h"

#include <map>
#include <set>

namespace {
// Keeps one slot per name, holding a finished picture or the function that will paint it.
// Registering replaces the whole slot, Find swaps a painter for its picture on first request, and
// Has and Names look without painting.
struct Slot {
    std::shared_ptr<Texture2D> texture;
    TextureRegistry::Painter painter; // set until the picture is painted
};

// Built on the first call, so it is ready even for registrations made during static
// initialisation. std::less<> lets a string_view be looked up without building a string.
std::map<std::string, Slot, std::less<>>& Table() {
    static std::map<std::string, Slot, std::less<>> table;
    return table;
}
} // namespace

void TextureRegistry::Register(std::shared_ptr<Texture2D> texture) {
    if (!texture) return;
    // Copied out first, because the next statement moves the pointer away.
    std::string name = texture->name();
    Table()[name] = {std::move(texture), nullptr};
}

void TextureRegistry::RegisterPainter(std::string name, Painter painter) {
    if (!painter) return;
    Table()[std::move(name)] = {nullptr, std::move(painter)};
}

std::shared_ptr<Texture2D> TextureRegistry::Find(std::string_view name) {
    auto it = Table().find(name);
    if (it == Table().end()) return nullptr;
    Slot& slot = it->second;
    if (!slot.texture && slot.painter) {
        // Taken out of the slot before it runs, so one registration paints at most once. After a
        // null result the slot stays empty: Find returns nullptr without a second error, and Has
        // says false.
        Painter painter = std::move(slot.painter);
        slot.painter = nullptr;
        slot.texture = painter();
        if (!slot.texture) Log::Error("Render: the painter of texture " + it->first + " made nothing");
    }
    return slot.texture;
}

bool TextureRegistry::Has(std::string_view name) {
    auto it = Table().find(name);
    return it != Table().end() && (it->second.texture || it->second.painter);
}

void TextureRegistry::Remove(std::string_view name) {
    auto it = Table().find(name);
    if (it != Table().end()) Table().erase(it);
}

std::vector<std::string> TextureRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, slot] : Table())
        if (slot.texture || slot.painter) names.push_back(name);
    return names;
}

void TextureRegistry::ReportMissing(std::string_view name) {
    static std::set<std::string, std::less<>> reported;
    if (reported.insert(std::string(name)).second)
        Log::Warning("Render: no texture named " + std::string(name) + ", drawing plain colour");
}
