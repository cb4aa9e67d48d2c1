// A sound held in memory: float samples, mono or stereo, at the clip's own rate. Clips are made in
// code or read from WAV files, and live as long as the program (sources keep plain pointers).
#pragma once

#include <memory>
#include <string>
#include <vector>

class AudioClip {
public:
    // A clip from interleaved samples in -1..1; `channels` is 1 or 2.
    static std::unique_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency);
    // A clip from a WAV file (any format SDL reads); nullptr and a log line when it cannot be read.
    static std::unique_ptr<AudioClip> LoadWav(std::string name, const std::string& path);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; } // samples per second per channel
    int frames() const { return static_cast<int>(samples_.size()) / channels_; }
    float length() const;                                          // seconds
    const std::vector<float>& samples() const { return samples_; } // interleaved

private:
    AudioClip(std::string name, std::vector<float> samples, int channels, int frequency);
    std::string name_;
    std::vector<float> samples_;
    int channels_ = 1;
    int frequency_ = 44100;
};
