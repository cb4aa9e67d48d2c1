// A sound on an object: one clip it plays (once or looped) and any number of one-shots laid over it.
// Volume, pitch, loop and mute may change at any time; the sound follows from the next frame on.
// Deactivating the object stops it; activating it again replays the clip when playOnAwake is set.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/Behaviour.h"

#include <vector>

class AudioSource : public Behaviour {
    PARKYARD_BEHAVIOUR(AudioSource)
public:
    const AudioClip* clip = nullptr;
    float volume = 1.0f; // 0..1
    float pitch = 1.0f;  // playback speed, 0..3
    bool loop = false;
    bool mute = false;
    bool music = false;      // plays music, which the effects volume leaves alone
    bool playOnAwake = true; // play the clip whenever the source becomes active

    // Plays the clip from its start, replacing what the clip was playing (one-shots go on).
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    // Plays `one` once at volume x volumeScale over whatever plays; it follows the source's volume
    // and pitch.
    void PlayOneShot(const AudioClip* one, float volumeScale = 1.0f);
    // The clip (not a one-shot) is playing.
    bool isPlaying() const;
    // Seconds into the clip; 0 when it is not playing.
    float time() const;
    // The clip's volume as the mix plays it, effects and master volume applied; 0 when it is not playing.
    float heardVolume() const;

    // Hands the current volume, pitch, loop and mute to the mixer; the audio step runs it each frame.
    void Sync();

    static void Describe(TypeBuilder<AudioSource>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    AudioMixer::VoiceParams Params(float scale, bool looping) const;
    AudioMixer::VoiceId voice_ = 0;
    struct OneShot {
        AudioMixer::VoiceId voice;
        float scale;
    };
    std::vector<OneShot> oneShots_;
};
