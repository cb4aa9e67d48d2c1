// The audio module. The device backend hands our mixer to SDL2_mixer as its music hook, so SDL does
// the device, its format and its thread, and every sound still goes through one mixer with pitch.
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

namespace {

AudioBackend gBackend = AudioBackend::Silent;
bool gDeviceOpen = false;
std::vector<AudioSource*> gSources;

class AudioModule : public EngineModule {
public:
    void Render() override { AudioSystem::Step(Time::unscaledDeltaTime()); }
};

void MixHook(void* /*user*/, Uint8* stream, int bytes) {
    // the stream holds silence (and SDL_mixer's own channels, which we never use) in float stereo
    AudioSystem::mixer().Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

bool OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error(std::string("Audio: no sound system, playing silently: ") + SDL_GetError());
        return false;
    }
    // no format changes allowed: SDL converts to the device, and the hook always sees float stereo
    if (Mix_OpenAudioDevice(AudioMixer::kRate, AUDIO_F32SYS, 2, 1024, nullptr, 0) != 0) {
        Log::Error(std::string("Audio: cannot open the sound device, playing silently: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_HookMusic(&MixHook, nullptr);
    return true;
}

void CloseDevice() {
    if (!gDeviceOpen) return;
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gDeviceOpen = false;
}

} // namespace

AudioMixer& AudioSystem::mixer() {
    static AudioMixer m;
    return m;
}

void AudioSystem::Install(AudioBackend backend) {
    static AudioModule module;
    Engine::Get().AddModule(&module);
    if (backend == gBackend && (backend == AudioBackend::Silent || gDeviceOpen)) return;
    CloseDevice();
    gBackend = AudioBackend::Silent;
    if (backend == AudioBackend::Device && OpenDevice()) {
        gDeviceOpen = true;
        gBackend = AudioBackend::Device;
        Log::Info(std::string("Audio: sound device open (") + SDL_GetCurrentAudioDriver() + ")");
    }
}

void AudioSystem::Shutdown() {
    CloseDevice();
    gBackend = AudioBackend::Silent;
    mixer().StopAll();
}

AudioBackend AudioSystem::backend() {
    return gBackend;
}

void AudioSystem::Track(AudioSource* source) {
    if (std::find(gSources.begin(), gSources.end(), source) == gSources.end()) gSources.push_back(source);
}

void AudioSystem::Untrack(AudioSource* source) {
    std::erase(gSources, source);
}

void AudioSystem::Step(float seconds) {
    for (AudioSource* s : gSources)
        s->Sync();
    if (gBackend == AudioBackend::Silent) mixer().Advance(seconds);
}
