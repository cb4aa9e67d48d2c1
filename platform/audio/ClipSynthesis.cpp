// Sound synthesis. Loops only use frequencies that fit a whole number of cycles into the loop and
// notes that have died away before it ends, so the wrap is silent. Noise comes from a local
// generator: the game's random sequence must not depend on which sounds were made.
#include "platform/audio/ClipSynthesis.h"

#include "platform/engine/Math.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int kFxRate = 44100;
constexpr float kSensorPitch = 2000.0f; // hertz; 1000 cycles in half a second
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

// Adds a plucked or held note, in seconds of the clip and cut at its end: `attack` seconds to full,
// exponential decay, a 50 ms release so it never stops on a click.
void AddTone(std::vector<float>& out, int rate, float start, float length, float hz, float level,
             float attack, float decay, bool bright) {
    auto first = static_cast<size_t>(start * static_cast<float>(rate));
    auto count = static_cast<size_t>(length * static_cast<float>(rate));
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rate);
        float env = std::min(1.0f, t / attack) * std::exp(-decay * t) * std::min(1.0f, (length - t) / 0.05f);
        float tone = Sine(hz, t) + (bright ? 0.35f * Sine(2 * hz, t) + 0.15f * Sine(3 * hz, t) : 0.0f);
        out[first + i] += level * env * tone;
    }
}

// A melody note: bar and beat of its start, its length in beats, its pitch.
struct MelodyNote {
    int bar;
    float beat;
    float beats;
    int midi;
};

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

std::unique_ptr<AudioClip> ClipSynthesis::SensorBeep() {
    const float length = 0.07f;
    auto out = Buffer(length, kFxRate);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kFxRate;
        // 5 ms in and out, so a beep never clicks however fast they follow each other
        float edge = std::min({1.0f, t / 0.005f, (length - t) / 0.005f});
        out[i] = std::max(0.0f, edge) * Sine(kSensorPitch, t);
    }
    return Finish("SensorBeep", std::move(out), kFxRate, 0.6f);
}

std::unique_ptr<AudioClip> ClipSynthesis::SensorTone() {
    // A whole number of cycles, so the loop joins without a click; started half a sample past a crest,
    // so the samples either side of the join are equal.
    auto out = Buffer(0.5f, kFxRate);
    const float start = 0.25f / kSensorPitch + 0.5f / kFxRate;
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = Sine(kSensorPitch, start + static_cast<float>(i) / kFxRate);
    return Finish("SensorTone", std::move(out), kFxRate, 0.5f);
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
        AddTone(out, kFxRate, 0.1f * static_cast<float>(k), 0.8f - 0.1f * static_cast<float>(k),
                Note(notes[k]), 0.5f, 0.01f, 6.0f, true);
    return Finish("SplashScaling", std::move(out), kFxRate, 0.7f);
}

std::unique_ptr<AudioClip> ClipSynthesis::MenuMusic() {
    const float beat = 0.6f; // 100 beats a minute; sixteen bars of four beats: 38.4 s
    auto out = Buffer(64 * beat, kMusicRate);
    // C G Am F C F G G, then Am F C G F C G G: the last bar leans back into the first.
    const int roots[16] = {48, 43, 45, 41, 48, 41, 43, 43, 45, 41, 48, 43, 41, 48, 43, 43};
    const bool minor[16] = {false, false, true,  false, false, false, false, false,
                            true,  false, false, false, false, false, false, false};
    const MelodyNote melody[] = {
        {0, 0, 1, 76},  {0, 1, 1, 74},  {0, 2, 2, 72},    {1, 0, 1, 74},       {1, 1, 1, 71},
        {1, 2, 2, 67},  {2, 0, 1, 72},  {2, 1, 1, 76},    {2, 2, 1.5f, 81},    {2, 3.5f, 0.5f, 79},
        {3, 0, 3, 77},  {3, 3, 1, 76},  {4, 0, 1, 76},    {4, 1, 1, 79},       {4, 2, 2, 79},
        {5, 0, 1, 81},  {5, 1, 1, 79},  {5, 2, 2, 77},    {6, 0, 2, 74},       {6, 2, 1, 76},
        {6, 3, 1, 77},  {7, 0, 4, 74},  {8, 0, 1.5f, 72}, {8, 1.5f, 0.5f, 74}, {8, 2, 2, 76},
        {9, 0, 1, 77},  {9, 1, 1, 76},  {9, 2, 2, 72},    {10, 0, 1, 79},      {10, 1, 1, 76},
        {10, 2, 2, 72}, {11, 0, 2, 74}, {11, 2, 2, 71},   {12, 0, 1, 69},      {12, 1, 1, 72},
        {12, 2, 2, 77}, {13, 0, 1, 76}, {13, 1, 1, 74},   {13, 2, 2, 72},      {14, 0, 1, 74},
        {14, 1, 1, 76}, {14, 2, 1, 74}, {14, 3, 1, 71},   {15, 0, 3, 67},
    };
    for (int bar = 0; bar < 16; ++bar) {
        float at = static_cast<float>(bar) * 4 * beat;
        int root = roots[bar];
        int third = root + (minor[bar] ? 3 : 4);
        // A soft pad that swells in and lets go at the bar's end.
        for (int n : {root + 12, third + 12, root + 19})
            AddTone(out, kMusicRate, at, 4 * beat, Note(n), 0.07f, 0.35f, 0.2f, false);
        // Bass: root on one, fifth on three, a passing octave on four.
        AddTone(out, kMusicRate, at, 2 * beat, Note(root - 12), 0.26f, 0.02f, 1.5f, false);
        AddTone(out, kMusicRate, at + 2 * beat, beat, Note(root - 5), 0.22f, 0.02f, 2.0f, false);
        AddTone(out, kMusicRate, at + 3 * beat, beat, Note(root), 0.16f, 0.02f, 2.5f, false);
        // A quiet broken chord in eighths under the tune.
        const int broken[8] = {root + 12, root + 19,  third + 24, root + 19,
                               root + 24, third + 24, root + 19,  third + 12};
        for (int e = 0; e < 8; ++e)
            AddTone(out, kMusicRate, at + static_cast<float>(e) * beat / 2, beat / 2, Note(broken[e]), 0.05f,
                    0.01f, 4.0f, true);
    }
    for (const MelodyNote& m : melody)
        AddTone(out, kMusicRate, (static_cast<float>(m.bar) * 4 + m.beat) * beat, m.beats * beat,
                Note(m.midi), 0.15f, 0.03f, 0.9f, true);
    return Finish("MenuMusic", std::move(out), kMusicRate, 0.5f);
}

std::unique_ptr<AudioClip> ClipSynthesis::GameplayMusic() {
    const float beat = 60.0f / 128.0f; // sixteen bars of four beats: 30 s
    auto out = Buffer(64 * beat, kMusicRate);
    Noise noise(31);
    // Am F C G twice, then a lift: F G Am Am, F G C G.
    const int roots[16] = {45, 41, 48, 43, 45, 41, 48, 43, 41, 43, 45, 45, 41, 43, 48, 43};
    const bool minor[16] = {true,  false, false, false, true,  false, false, false,
                            false, false, true,  true,  false, false, false, false};
    for (int bar = 0; bar < 16; ++bar) {
        float at = static_cast<float>(bar) * 4 * beat;
        int root = roots[bar];
        int third = root + (minor[bar] ? 3 : 4);
        for (int e = 0; e < 8; ++e) {
            float step = at + static_cast<float>(e) * beat / 2;
            AddTone(out, kMusicRate, step, beat / 2, Note(root - 12 + (e % 2 ? 12 : 0)), 0.26f, 0.005f, 6.0f,
                    true);
            if (e % 2)
                AddHat(out, kMusicRate, step, noise);
            else
                AddKick(out, kMusicRate, step);
        }
        for (int n : {root + 12, third + 12, root + 19})
            AddTone(out, kMusicRate, at, 4 * beat, Note(n), 0.045f, 0.2f, 0.4f, false);
        // The lead: one syncopated figure per bar over the chord's tones, answered an octave up in
        // the second half so eight bars never repeat exactly.
        const float onsets[5] = {0.0f, 0.75f, 1.5f, 2.5f, 3.0f};
        const float lengths[5] = {0.5f, 0.5f, 0.75f, 0.5f, 1.0f};
        const int call[5] = {root + 19, third + 12, root + 12, third + 12, root + 19};
        const int answer[5] = {third + 24, root + 19, third + 12, root + 19, root + 24};
        bool high = bar >= 8;
        int notes = bar % 4 == 3 ? 3 : 5; // a breath every fourth bar
        for (int k = 0; k < notes; ++k)
            AddTone(out, kMusicRate, at + onsets[k] * beat, lengths[k] * beat,
                    Note((high ? answer : call)[k]), 0.12f, 0.01f, 3.0f, true);
    }
    return Finish("GameplayMusic", std::move(out), kMusicRate, 0.55f);
}
