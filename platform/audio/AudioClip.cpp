// Clips: construction checks, and WAV reading through SDL's loader and converter, which also cover
// 8-bit, 24-bit and float files.
#include "platform/audio/AudioClip.h"

#include "platform/engine/Log.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include <SDL.h>

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), frequency_(frequency) {}

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency) {
    // The channel count divides the sample count below and in frames(), and the rate divides in
    // length(), so neither may be 0.
    assert((channels == 1 || channels == 2) && "an audio clip has one or two channels");
    assert(frequency > 0 && "an audio clip needs a positive sample rate");
    // Drops an incomplete last frame, so 7 stereo samples become 6 and every frame has both its
    // left and right value.
    samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels));
    for (float& s : samples)
        s = std::clamp(s, -1.0f, 1.0f);
    return std::unique_ptr<AudioClip>(
        new AudioClip(std::move(name), std::move(samples), channels, frequency));
}

// Counts frames, not samples: 44100 stereo samples at 44100 Hz are 22050 frames, or 0.5 s.
float AudioClip::length() const {
    return static_cast<float>(frames()) / static_cast<float>(frequency_);
}

std::unique_ptr<AudioClip> AudioClip::LoadWav(std::string name, const std::string& path) {
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &data, &bytes)) {
        Log::Error("Audio: cannot read WAV '" + path + "': " + SDL_GetError());
        return nullptr;
    }
    // Mono stays mono; files with more than two channels are converted down to stereo.
    int channels = spec.channels >= 2 ? 2 : 1;
    SDL_AudioCVT cvt;
    // Source and target rate are the same, so only the sample format and channel count change; the
    // mixer resamples during playback.
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS,
                          static_cast<Uint8>(channels), spec.freq) < 0) {
        Log::Error("Audio: WAV '" + path + "' has a format that cannot be converted: " + SDL_GetError());
        SDL_FreeWAV(data);
        return nullptr;
    }
    // SDL converts in place and may need len_mult times the input size: 1000 bytes with a
    // multiplier of 2 take a 2000-byte buffer.
    std::vector<Uint8> buffer(static_cast<size_t>(bytes) * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(buffer.data(), data, bytes);
    // The data now lives in buffer, so SDL's copy can go before the conversion and the later exits
    // need not free it.
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        Log::Error("Audio: converting WAV '" + path + "' failed: " + SDL_GetError());
        return nullptr;
    }
    // len_cvt holds the size after a conversion; without one the original length stands. 800 bytes
    // make 200 floats.
    size_t count = static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len) / sizeof(float);
    std::vector<float> samples(count);
    std::memcpy(samples.data(), buffer.data(), count * sizeof(float));
    if (samples.empty()) Log::Warning("Audio: WAV '" + path + "' holds no samples");
    return Create(std::move(name), std::move(samples), channels, spec.freq);
}
