// Every clip by name. The game's own sounds are made on first use: "EngineHum", "CollisionThump",
// "CarAlarm", "ButtonClick", "SplashMoving", "SplashScaling", "MenuMusic", "GameplayMusic", "SensorBeep",
// "SensorTone".
// Clips stay until the program ends, so the pointers handed out never dangle.
#pragma once

#include "platform/audio/AudioClip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AudioClips {
public:
    // The clip of that name, made now if it is one of the game's own; nullptr (and one log line per
    // name) when there is none.
    static const AudioClip* Get(std::string_view name);
    // Adds a clip under its name. A name that is taken keeps its clip; the new one is refused with a
    // log line and nullptr.
    static const AudioClip* Add(std::unique_ptr<AudioClip> clip);
    // Reads a WAV file and adds it under `name`; nullptr when it cannot be read.
    static const AudioClip* LoadWav(const std::string& name, const std::string& path);
    // The names of the game's own sounds.
    static std::vector<std::string> BuiltInNames();
};
