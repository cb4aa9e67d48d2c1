// Mixing: linear interpolation between clip frames at the voice's step, which is the clip's rate over
// the output rate times the pitch; a looping voice wraps, any other ends at its last frame.
#include "platform/audio/AudioMixer.h"

#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace {
// Non-finite values are replaced before they can spread into the mix or a voice's position: such a
// volume becomes 0 and such a pitch 1. Finite values are clamped, so a pitch of 5 plays at 3.
AudioMixer::VoiceParams Clamped(AudioMixer::VoiceParams p) {
    p.volume = std::isfinite(p.volume) ? std::clamp(p.volume, 0.0f, 1.0f) : 0.0f;
    p.pitch = std::isfinite(p.pitch) ? std::clamp(p.pitch, 0.0f, 3.0f) : 1.0f;
    return p;
}
// Within 0..1; a value that is no number plays at full volume rather than silencing the game.
float KeptVolume(float volume) {
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}
} // namespace

AudioMixer::VoiceId AudioMixer::Start(const AudioClip* clip, VoiceParams params) {
    // An empty clip is refused because a looping voice would otherwise wrap by a length of 0 in
    // Run.
    if (!clip || clip->frames() == 0) return 0;
    std::lock_guard lock(mutex_);
    // Counting up before use makes the first id 1 and leaves 0 free for "no voice". Stopped ids
    // are not handed out again, so an old id cannot reach a newer voice.
    voices_.push_back({++lastId_, clip, Clamped(params)});
    return lastId_;
}

// Replaces all parameters at once but keeps the position, so a pitch change continues from where
// the voice is. An unknown id changes nothing.
void AudioMixer::Update(VoiceId id, VoiceParams params) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.id == id) v.params = Clamped(params);
}

void AudioMixer::Stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void AudioMixer::StopAll() {
    std::lock_guard lock(mutex_);
    voices_.clear();
}

bool AudioMixer::IsPlaying(VoiceId id) const {
    std::lock_guard lock(mutex_);
    return id && std::any_of(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
}

float AudioMixer::Time(VoiceId id) const {
    std::lock_guard lock(mutex_);
    for (const Voice& v : voices_)
        if (v.id == id) return static_cast<float>(v.position / v.clip->frequency());
    return 0.0f;
}

int AudioMixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(voices_.size());
}

// Takes no lock itself, since its callers already hold the non-recursive mutex. With volume 0.5,
// master 0.8 and effects 0.5, an effect gets 0.2 and music 0.4.
float AudioMixer::Gain(const Voice& v) const {
    return v.params.mute ? 0.0f : v.params.volume * master_ * (v.params.music ? 1.0f : effects_);
}

float AudioMixer::HeardVolume(VoiceId id) const {
    std::lock_guard lock(mutex_);
    for (const Voice& v : voices_)
        if (v.id == id) return Gain(v);
    return 0.0f;
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    master_ = KeptVolume(volume);
}

float AudioMixer::masterVolume() const {
    std::lock_guard lock(mutex_);
    return master_;
}

void AudioMixer::SetEffectsVolume(float volume) {
    std::lock_guard lock(mutex_);
    effects_ = KeptVolume(volume);
}

float AudioMixer::effectsVolume() const {
    std::lock_guard lock(mutex_);
    return effects_;
}

bool AudioMixer::Run(Voice& v, float* out, int frames, float gain) {
    const AudioClip& clip = *v.clip;
    const std::vector<float>& s = clip.samples();
    const int n = clip.frames();
    const int ch = clip.channels();
    // Clip frames per output frame: a 22050 Hz clip at pitch 2 gives 22050 / 44100 * 2 = 1.
    const double step = static_cast<double>(clip.frequency()) / kRate * v.params.pitch;
    // Without a buffer the whole block is one jump, as no samples need reading.
    if (!out) {
        v.position += step * frames;
        if (v.params.loop) v.position = std::fmod(v.position, static_cast<double>(n));
        return v.params.loop || v.position < n;
    }
    for (int f = 0; f < frames; ++f) {
        // Checked before each read so that i0 stays below n. fmod keeps the overshoot: position
        // 100.5 in a 100-frame loop resumes at 0.5.
        if (v.position >= n) {
            if (!v.params.loop) return false;
            v.position = std::fmod(v.position, static_cast<double>(n));
        }
        int i0 = static_cast<int>(v.position);
        // The last frame blends into frame 0 in a loop, which joins the ends, and into itself
        // otherwise, which avoids reading past the samples.
        int i1 = i0 + 1 < n ? i0 + 1 : (v.params.loop ? 0 : i0);
        // Position 2.25 takes 0.75 of frame 2 and 0.25 of frame 3.
        float t = static_cast<float>(v.position - i0);
        float left = s[static_cast<size_t>(i0 * ch)] * (1 - t) + s[static_cast<size_t>(i1 * ch)] * t;
        float right =
            ch == 2 ? s[static_cast<size_t>(i0 * ch + 1)] * (1 - t) + s[static_cast<size_t>(i1 * ch + 1)] * t
                    : left;
        // Adds to what is there so that voices sum; the caller must pass a buffer already holding
        // silence or other sound.
        out[2 * f] += left * gain;
        out[2 * f + 1] += right * gain;
        v.position += step;
    }
    return v.params.loop || v.position < n;
}

void AudioMixer::Mix(float* out, int frames) {
    std::lock_guard lock(mutex_);
    // Each voice runs once inside the predicate, and one that ended in this block is removed
    // straight away, so IsPlaying then reports false.
    std::erase_if(voices_, [&](Voice& v) { return !Run(v, out, frames, Gain(v)); });
}

void AudioMixer::Advance(double seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(seconds > 0)) return;
    int frames = static_cast<int>(std::lround(seconds * kRate));
    std::lock_guard lock(mutex_);
    // Uses the same stepping as Mix, so voices also end and loop when nothing is heard; 0.5 s
    // moves them by 22050 output frames.
    std::erase_if(voices_, [&](Voice& v) { return !Run(v, nullptr, frames, 0.0f); });
}
