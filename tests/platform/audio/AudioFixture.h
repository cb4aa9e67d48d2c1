// Audio tests run on the silent backend: voices advance with the frames' time and make no sound.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Log::Clear();
        Log::SetEcho(false);
        AudioSystem::Install(AudioBackend::Silent);
        AudioSystem::mixer().StopAll();
        AudioListener::SetVolume(1.0f);
    }
    void TearDown() override {
        Engine::Reset();
        AudioSystem::mixer().StopAll();
        AudioListener::SetVolume(1.0f);
    }
    // A mono clip holding `value` in every sample.
    static std::unique_ptr<AudioClip> Flat(float seconds, float value = 0.5f, int rate = 44100) {
        return AudioClip::Create("flat", std::vector<float>(static_cast<size_t>(seconds * rate), value), 1,
                                 rate);
    }
    // A mono clip counting up 0, 1/n, 2/n, ... so positions can be read back from samples.
    static std::unique_ptr<AudioClip> Ramp(int frames, int rate = 44100) {
        std::vector<float> s(static_cast<size_t>(frames));
        for (int i = 0; i < frames; ++i)
            s[static_cast<size_t>(i)] = static_cast<float>(i) / static_cast<float>(frames);
        return AudioClip::Create("ramp", std::move(s), 1, rate);
    }
};
