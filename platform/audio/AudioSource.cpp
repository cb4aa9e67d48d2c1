// Audio sources: voices in the mixer, kept in step with the source's settings.
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

// Keeps a source's sounds in the shared mixer as voice ids: voice_ for the clip and oneShots_ for
// sounds laid over it. Starting a sound also puts the source on AudioSystem's list, and its
// per-frame step calls Sync, which pushes the current settings through Params. Disabling or
// destroying the source stops its voices and takes it off that list, which holds plain pointers.
PARKYARD_REGISTER(AudioSource);

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
    t.Op("Play", &AudioSource::Play);
    t.Op("Stop", &AudioSource::Stop);
    t.Field("volume", &AudioSource::volume);
    t.Field("pitch", &AudioSource::pitch);
    t.Field("loop", &AudioSource::loop);
    t.Field("mute", &AudioSource::mute);
    t.Field("music", &AudioSource::music);
    t.Property("isPlaying", [](const AudioSource& s) { return Value(s.isPlaying()); });
    t.Property("heardVolume", [](const AudioSource& s) { return Value(s.heardVolume()); });
}

AudioMixer::VoiceParams AudioSource::Params(float scale, bool looping) const {
    // The scale multiplies only the volume: volume 0.8 with a one-shot scale of 0.5 gives 0.4.
    return {volume * scale, pitch, looping, mute, music};
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on '" + gameObject()->name + "' cannot play while it is inactive");
        return;
    }
    AudioMixer& mixer = AudioSystem::mixer();
    // Must come before voice_ is overwritten, or the old voice would play on with no id left to
    // stop it.
    mixer.Stop(voice_);
    voice_ = mixer.Start(clip, Params(1.0f, loop));
    AudioSystem::Track(this);
}

void AudioSource::Stop() {
    AudioMixer& mixer = AudioSystem::mixer();
    mixer.Stop(voice_);
    voice_ = 0;
    for (const OneShot& s : oneShots_)
        mixer.Stop(s.voice);
    oneShots_.clear();
}

void AudioSource::PlayOneShot(const AudioClip* one, float volumeScale) {
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on '" + gameObject()->name + "' cannot play while it is inactive");
        return;
    }
    // An id of 0 means no voice was started, so nothing is stored.
    if (AudioMixer::VoiceId v = AudioSystem::mixer().Start(one, Params(volumeScale, false))) {
        oneShots_.push_back({v, volumeScale});
        AudioSystem::Track(this);
    }
}

bool AudioSource::isPlaying() const {
    return AudioSystem::mixer().IsPlaying(voice_);
}

float AudioSource::time() const {
    return AudioSystem::mixer().Time(voice_);
}

float AudioSource::heardVolume() const {
    return AudioSystem::mixer().HeardVolume(voice_);
}

void AudioSource::Sync() {
    AudioMixer& mixer = AudioSystem::mixer();
    if (voice_) mixer.Update(voice_, Params(1.0f, loop));
    // Finished one-shots are dropped here; otherwise the list would grow with every sound.
    std::erase_if(oneShots_, [&](const OneShot& s) { return !mixer.IsPlaying(s.voice); });
    for (const OneShot& s : oneShots_)
        mixer.Update(s.voice, Params(s.scale, false));
}

void AudioSource::OnEnable() {
    // Play refuses an inactive source, so isActiveAndEnabled must already be true when this runs.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    AudioSystem::Untrack(this);
}

void AudioSource::OnDestroy() {
    Stop();
    AudioSystem::Untrack(this);
}
