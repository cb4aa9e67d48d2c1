// The clip registry: built-in sounds are synthesised lazily, since a test or a scene needs only a few.
#include "platform/audio/AudioClips.h"

#include "platform/audio/ClipSynthesis.h"
#include "platform/engine/Log.h"

#include <map>
#include <set>

namespace {
using Maker = std::unique_ptr<AudioClip> (*)();
// Holds only function pointers, so listing a sound does not synthesise it. Each key should equal
// the name its maker gives the clip, because Add files the clip under its own name and Get
// searches by the requested one.
const std::map<std::string, Maker, std::less<>>& Makers() {
    static const std::map<std::string, Maker, std::less<>> makers = {
        {"EngineHum", &ClipSynthesis::EngineHum},       {"CollisionThump", &ClipSynthesis::CollisionThump},
        {"CarAlarm", &ClipSynthesis::CarAlarm},         {"ButtonClick", &ClipSynthesis::ButtonClick},
        {"SplashMoving", &ClipSynthesis::SplashMoving}, {"SplashScaling", &ClipSynthesis::SplashScaling},
        {"MenuMusic", &ClipSynthesis::MenuMusic},       {"GameplayMusic", &ClipSynthesis::GameplayMusic},
        {"SensorBeep", &ClipSynthesis::SensorBeep},     {"SensorTone", &ClipSynthesis::SensorTone},
    };
    return makers;
}

// A static inside a function is built on first call, so the registry can be used whatever the
// initialisation order of other globals.
std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>& Clips() {
    static std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;
    return clips;
}
} // namespace

const AudioClip* AudioClips::Get(std::string_view name) {
    auto& clips = Clips();
    // Existing clips are tried before makers, so a built-in sound is made once, and a clip added
    // earlier under a built-in name is returned in its place.
    if (auto it = clips.find(name); it != clips.end()) return it->second.get();
    if (auto m = Makers().find(name); m != Makers().end()) return Add(m->second());
    static std::set<std::string, std::less<>> logged;
    // insert reports true only for a new name, which limits a repeated request to one log line.
    if (logged.insert(std::string(name)).second)
        Log::Error("Audio: no clip named '" + std::string(name) + "'");
    return nullptr;
}

const AudioClip* AudioClips::Add(std::unique_ptr<AudioClip> clip) {
    if (!clip) return nullptr;
    auto& clips = Clips();
    if (clips.count(clip->name())) {
        Log::Error("Audio: a clip named '" + clip->name() + "' exists already; the new one is not added");
        return nullptr;
    }
    std::string name = clip->name();
    // The map owns the clip through a unique_ptr, so adding further clips does not move it and the
    // returned address stays valid.
    return (clips[name] = std::move(clip)).get();
}

const AudioClip* AudioClips::LoadWav(const std::string& name, const std::string& path) {
    // A failed load arrives in Add as null and comes back as nullptr.
    return Add(AudioClip::LoadWav(name, path));
}

// Names come in the map's sorted order, and no clip is made.
std::vector<std::string> AudioClips::BuiltInNames() {
    std::vector<std::string> names;
    for (const auto& [name, maker] : Makers())
        names.push_back(name);
    return names;
}
