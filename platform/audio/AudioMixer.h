// The software mixer behind every audio source: voices that play a clip at a volume and a pitch
// (resampled, so the engine hum can follow the car's speed), once or in a loop, summed into stereo.
// The game thread starts and changes voices; the device thread mixes. Either side may call any
// operation.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

class AudioClip;

class AudioMixer {
public:
    static constexpr int kRate = 44100; // output frames per second

    using VoiceId = uint64_t; // 0 is never a voice
    struct VoiceParams {
        float volume = 1.0f; // 0..1
        float pitch = 1.0f;  // playback speed, 0..3
        bool loop = false;
        bool mute = false;  // keeps playing without sound
        bool music = false; // music is no effect: the effects volume leaves it alone
    };

    // Starts a clip from its beginning; 0 when there is nothing to play. The clip must outlive the voice.
    VoiceId Start(const AudioClip* clip, VoiceParams params);
    void Update(VoiceId id, VoiceParams params);
    void Stop(VoiceId id);
    void StopAll();
    bool IsPlaying(VoiceId id) const;
    // Seconds into the clip; 0 for a voice that is not playing.
    float Time(VoiceId id) const;
    int voiceCount() const;
    // The volume the mix gives the voice: its own under the master volume and, unless it is music,
    // the effects volume; 0 for a voice that is not playing or is muted.
    float HeardVolume(VoiceId id) const;

    // The listener's volume over everything, 0..1.
    void SetMasterVolume(float volume);
    float masterVolume() const;
    // The volume of every voice but music, 0..1, under the master volume: the player's sound slider.
    void SetEffectsVolume(float volume);
    float effectsVolume() const;

    // Adds `frames` stereo frames (left, right interleaved) of every voice into `out`.
    void Mix(float* out, int frames);
    // Moves every voice on by `seconds` without producing sound (the silent backend).
    void Advance(double seconds);

private:
    struct Voice {
        VoiceId id;
        const AudioClip* clip;
        VoiceParams params;
        double position = 0; // in clip frames
    };
    float Gain(const Voice& v) const; // under the lock
    // Steps a voice by `frames` output frames, mixing into `out` when given; false once it ended.
    static bool Run(Voice& v, float* out, int frames, float gain);

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    VoiceId lastId_ = 0;
    float master_ = 1.0f;
    float effects_ = 1.0f;
};
