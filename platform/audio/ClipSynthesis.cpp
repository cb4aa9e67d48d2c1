// Sound synthesis. Loops only use frequencies that fit a whole number of cycles into the loop and
// notes that have died away before it ends, so the wrap is silent. Noise comes from a local
// generator: the game's random sequence must not depend on which sounds were made.
#include "platform/audio/ClipSynthesis.h"

#include "platform/engine/Math.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int kFxRate = 44100;
constexpr int kMusicRate = 22050;
constexpr float kTwoPi = 2.0f * Mathf::PI;

class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed) {}
    float Next() { // -1..1
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
    }

private:
    uint32_t state_;
};

std::vector<float> Buffer(float seconds, int rate) {
    return std::vector<float>(static_cast<size_t>(std::lround(seconds * static_cast<float>(rate))), 0.0f);
}

float Sine(float hz, float t) {
    return std::sin(kTwoPi * hz * t);
}

// A soft square: odd harmonics 1, 3, 5.
float Buzz(float hz, float t) {
    return Sine(hz, t) + Sine(3 * hz, t) / 3 + Sine(5 * hz, t) / 5;
}

float Note(int midi) {
    return 440.0f * std::exp2(static_cast<float>(midi - 69) / 12.0f);
}

// Adds a plucked or held note: quick attack, exponential decay, a short fade at its end.
void AddNote(std::vector<float>& out, int rate, float start, float length, float hz, float level, float decay,
             bool bright) {
    auto first = static_cast<size_t>(start * static_cast<float>(rate));
    auto count = static_cast<size_t>(length * static_cast<float>(rate));
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rate);
        float env = std::min(1.0f, t / 0.01f) * std::exp(-decay * t) * std::min(1.0f, (length - t) / 0.05f);
        float tone = Sine(hz, t) + (bright ? 0.35f * Sine(2 * hz, t) + 0.15f * Sine(3 * hz, t) : 0.0f);
        out[first + i] += level * env * tone;
    }
}

void AddKick(std::vector<float>& out, int rate, float start) {
    auto first = static_cast<size_t>(start * static_cast<float>(rate));
    float phase = 0;
    for (size_t i = 0; i < static_cast<size_t>(0.25f * static_cast<float>(rate)) && first + i < out.size();
         ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rate);
        phase += kTwoPi * (45.0f + 90.0f * std::exp(-t * 30.0f)) / static_cast<float>(rate);
        out[first + i] += 0.55f * std::exp(-t * 14.0f) * std::sin(phase);
    }
}

void AddHat(std::vector<float>& out, int rate, float start, Noise& noise) {
    auto first = static_cast<size_t>(start * static_cast<float>(rate));
    float previous = 0;
    for (size_t i = 0; i < static_cast<size_t>(0.05f * static_cast<float>(rate)) && first + i < out.size();
         ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rate);
        float n = noise.Next();
        out[first + i] += 0.08f * std::exp(-t * 90.0f) * (n - previous); // differenced: only the hiss
        previous = n;
    }
}

// Scales the loudest sample to `peak`.
std::unique_ptr<AudioClip> Finish(const char* name, std::vector<float> samples, int rate, float peak) {
    float loudest = 0;
    for (float s : samples)
        loudest = std::max(loudest, std::fabs(s));
    if (loudest > 0)
        for (float& s : samples)
            s *= peak / loudest;
    return AudioClip::Create(name, std::move(samples), 1, rate);
}

} // namespace

std::unique_ptr<AudioClip> ClipSynthesis::EngineHum() {
    auto out = Buffer(0.5f, kFxRate); // every frequency below is a multiple of 2 Hz
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kFxRate;
        float firing = 0.75f + 0.25f * Sine(30.0f, t); // cylinder pulses
        float wobble = 0.9f + 0.1f * Sine(6.0f, t);
        out[i] = firing * wobble *
                 (Sine(60.0f, t) + 0.6f * Sine(120.0f, t) + 0.35f * Buzz(90.0f, t) + 0.15f * Sine(240.0f, t));
    }
    return Finish("EngineHum", std::move(out), kFxRate, 0.6f);
}

std::unique_ptr<AudioClip> ClipSynthesis::CollisionThump() {
    auto out = Buffer(0.4f, kFxRate);
    Noise noise(7);
    float phase = 0, low = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kFxRate;
        phase += kTwoPi * (45.0f + 70.0f * std::exp(-t * 18.0f)) / kFxRate;
        low += 0.08f * (noise.Next() - low); // muffled crunch
        out[i] = std::exp(-t * 11.0f) * std::sin(phase) + 1.6f * std::exp(-t * 45.0f) * low;
    }
    return Finish("CollisionThump", std::move(out), kFxRate, 0.9f);
}

std::unique_ptr<AudioClip> ClipSynthesis::CarAlarm() {
    auto out = Buffer(2.4f, kFxRate); // eight tones of 0.3 s; 900 and 1400 Hz fit them whole
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kFxRate;
        int tone = static_cast<int>(t / 0.3f);
        float local = t - static_cast<float>(tone) * 0.3f;
        float edge = std::min(1.0f, std::min(local, 0.3f - local) / 0.004f);
        out[i] = edge * Buzz(tone % 2 ? 900.0f : 1400.0f, t);
    }
    return Finish("CarAlarm", std::move(out), kFxRate, 0.5f);
}

std::unique_ptr<AudioClip> ClipSynthesis::ButtonClick() {
    auto out = Buffer(0.06f, kFxRate);
    Noise noise(11);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kFxRate;
        out[i] = std::exp(-t * 90.0f) * Sine(1800.0f, t) + 0.5f * std::exp(-t * 400.0f) * noise.Next();
    }
    return Finish("ButtonClick", std::move(out), kFxRate, 0.7f);
}

std::unique_ptr<AudioClip> ClipSynthesis::SplashMoving() {
    const float length = 0.9f;
    auto out = Buffer(length, kFxRate);
    Noise noise(23);
    float low = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kFxRate;
        float opening = 0.01f + 0.2f * t / length; // the filter opens as the logo speeds up
        low += opening * (noise.Next() - low);
        out[i] = std::sin(Mathf::PI * t / length) * low;
    }
    return Finish("SplashMoving", std::move(out), kFxRate, 0.7f);
}

std::unique_ptr<AudioClip> ClipSynthesis::SplashScaling() {
    auto out = Buffer(0.8f, kFxRate);
    const int notes[] = {72, 76, 79, 84}; // C E G C
    for (int k = 0; k < 4; ++k)
        AddNote(out, kFxRate, 0.1f * static_cast<float>(k), 0.8f - 0.1f * static_cast<float>(k),
                Note(notes[k]), 0.5f, 6.0f, true);
    return Finish("SplashScaling", std::move(out), kFxRate, 0.7f);
}

std::unique_ptr<AudioClip> ClipSynthesis::MenuMusic() {
    const float beat = 0.6f; // 100 beats a minute, four chords of four beats
    auto out = Buffer(16 * beat, kMusicRate);
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}; // C Am F G
    for (int c = 0; c < 4; ++c) {
        float bar = static_cast<float>(c) * 4 * beat;
        for (int n : chords[c])
            AddNote(out, kMusicRate, bar, 4 * beat, Note(n), 0.12f, 0.35f, false);
        for (int b = 0; b < 4; ++b)
            AddNote(out, kMusicRate, bar + static_cast<float>(b) * beat, beat, Note(chords[c][0] - 24), 0.3f,
                    3.0f, true);
        for (int e = 0; e < 8; ++e) // arpeggio in eighths, up and back
            AddNote(out, kMusicRate, bar + static_cast<float>(e) * beat / 2, beat / 2,
                    Note(chords[c][(e < 4 ? e : 7 - e) % 3] + 12), 0.14f, 5.0f, true);
    }
    return Finish("MenuMusic", std::move(out), kMusicRate, 0.5f);
}

std::unique_ptr<AudioClip> ClipSynthesis::GameplayMusic() {
    const float beat = 60.0f / 128.0f; // four chords of four beats: 7.5 s
    auto out = Buffer(16 * beat, kMusicRate);
    Noise noise(31);
    const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}}; // Am F C G
    for (int c = 0; c < 4; ++c) {
        float bar = static_cast<float>(c) * 4 * beat;
        for (int e = 0; e < 8; ++e) {
            float at = bar + static_cast<float>(e) * beat / 2;
            AddNote(out, kMusicRate, at, beat / 2, Note(chords[c][0] - 24 + (e % 2 ? 12 : 0)), 0.3f, 6.0f,
                    true);
            if (e % 2)
                AddHat(out, kMusicRate, at, noise);
            else
                AddKick(out, kMusicRate, at);
            const int pattern[8] = {0, 1, 2, 1, 2, 0, 1, 2};
            AddNote(out, kMusicRate, at, beat / 2, Note(chords[c][pattern[e]] + 12), 0.12f, 8.0f, true);
        }
    }
    return Finish("GameplayMusic", std::move(out), kMusicRate, 0.55f);
}
