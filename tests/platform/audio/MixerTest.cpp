// The mixer: gain, pitch, loops, clip rates and overlapping voices, read from the samples it mixes.
#include "AudioFixture.h"

#include "platform/audio/AudioMixer.h"

namespace {
// The output is interleaved stereo, two floats per frame, so frame n has its left sample at out[2
// * n] and its right one just after it.
std::vector<float> MixFrames(AudioMixer& m, int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2, 0.0f);
    m.Mix(out.data(), frames);
    return out;
}
} // namespace

TEST_F(AudioTest, VoicesMixAtTheirVolumeUnderTheMasterVolume) {
    AudioMixer m;
    auto clip = Flat(0.1f, 0.5f);
    struct {
        // The braces in the rows give volume, pitch, loop and mute, in that order.
        AudioMixer::VoiceParams params;
        float master;
        float expected;
    } cases[] = {
        {{1.0f, 1.0f, false, false}, 1.0f, 0.5f},   {{0.5f, 1.0f, false, false}, 1.0f, 0.25f},
        {{0.5f, 1.0f, false, false}, 0.5f, 0.125f}, {{1.0f, 1.0f, false, true}, 1.0f, 0.0f},
        {{7.0f, 1.0f, false, false}, 1.0f, 0.5f}, // volumes above 1 are kept at 1
        {{-1.0f, 1.0f, false, false}, 1.0f, 0.0f},
    };
    for (auto c : cases) {
        // Four mixed frames are far less than the clip's 4410, so the previous row's voice would
        // still be sounding and would add to this one.
        m.StopAll();
        m.SetMasterVolume(c.master);
        m.Start(clip.get(), c.params);
        std::vector<float> out = MixFrames(m, 4);
        // The result is sample times volume times master, with the volume first limited to 0..1:
        // 0.5 * 0.5 * 0.5 = 0.125.
        EXPECT_FLOAT_EQ(out[0], c.expected);
        EXPECT_FLOAT_EQ(out[1], c.expected); // mono goes to both sides
    }
}

// The sound slider sets the effects volume: it scales every voice but music, under the master volume.
TEST_F(AudioTest, TheEffectsVolumeScalesEveryVoiceButMusic) {
    AudioMixer m;
    auto clip = Flat(0.1f, 0.5f);
    EXPECT_FLOAT_EQ(m.effectsVolume(), 1.0f);
    struct {
        bool music;
        float effects, master;
        float expected;
    } cases[] = {
        {false, 0.5f, 1.0f, 0.25f}, {false, 0.0f, 1.0f, 0.0f}, {false, 0.5f, 0.5f, 0.125f},
        {true, 0.0f, 1.0f, 0.5f},   {true, 0.5f, 0.5f, 0.25f}, {false, 3.0f, 1.0f, 0.5f}, // kept at 1
    };
    for (auto c : cases) {
        m.StopAll();
        m.SetMasterVolume(c.master);
        m.SetEffectsVolume(c.effects);
        AudioMixer::VoiceParams params;
        params.music = c.music;
        AudioMixer::VoiceId id = m.Start(clip.get(), params);
        // With effects and master both at 0.5, an effect comes out at 0.5 * 0.5 * 0.5 = 0.125,
        // while music skips the effects factor and comes out at 0.25.
        EXPECT_FLOAT_EQ(MixFrames(m, 4)[0], c.expected)
            << (c.music ? "music" : "effect") << " at " << c.effects;
        // Dividing by the clip's sample value of 0.5 leaves the gain alone: an output of 0.25
        // means a heard volume of 0.5.
        EXPECT_FLOAT_EQ(m.HeardVolume(id), c.expected / 0.5f) << "what the mix applies, as it reports it";
    }
    EXPECT_EQ(m.HeardVolume(0), 0.0f) << "no voice is heard at nothing";
    // NaN compares false with both limits, so a plain clamp would let it through and turn the
    // effects into NaN samples.
    m.SetEffectsVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(m.effectsVolume(), 1.0f) << "a broken value falls back to full";
}

TEST_F(AudioTest, PitchChangesSpeedAndLoopsWrap) {
    AudioMixer m;
    auto ramp = Ramp(1000);
    AudioMixer::VoiceId once = m.Start(ramp.get(), {1.0f, 2.0f, false, false});
    // At double speed 499 output frames use 998 of the 1000 clip frames, so the voice is only just
    // alive; the two frames mixed next take it past the end.
    std::vector<float> out = MixFrames(m, 499);
    EXPECT_NEAR(out[2 * 10], 20.0f / 1000.0f, 1e-6); // two clip frames per output frame
    EXPECT_TRUE(m.IsPlaying(once));
    MixFrames(m, 2);
    EXPECT_FALSE(m.IsPlaying(once)); // 1000 frames at double speed are over after 500

    AudioMixer::VoiceId looped = m.Start(ramp.get(), {1.0f, 1.0f, true, false});
    out = MixFrames(m, 1200);
    EXPECT_TRUE(m.IsPlaying(looped));
    // Output frame 1100 has wrapped once and reads clip frame 100. The reported time wraps too:
    // after 1200 frames it stands at frame 200.
    EXPECT_NEAR(out[2 * 1100], 100.0f / 1000.0f, 1e-6);
    EXPECT_NEAR(m.Time(looped), 200.0f / 44100.0f, 1e-6);

    m.Update(looped, {1.0f, 0.5f, true, false}); // a pitch change applies from the next sample on
    float before = m.Time(looped);
    MixFrames(m, 100);
    // At half speed 100 output frames move the position by 50 clip frames, from 200 to 250, so no
    // wrap disturbs the difference.
    EXPECT_NEAR(m.Time(looped) - before, 50.0f / 44100.0f, 1e-6);
}

TEST_F(AudioTest, AClipAtAnotherRateKeepsItsDuration) {
    AudioMixer m;
    auto slow = Flat(0.1f, 0.5f, 22050); // 2205 frames that last 0.1 s
    AudioMixer::VoiceId v = m.Start(slow.get(), {});
    // The output runs at 44100 Hz, so each output frame moves this clip by half a frame and its
    // 2205 frames last 4410. The checks fall just before that, at 4400, and just after, at 4420.
    MixFrames(m, 4400);
    EXPECT_TRUE(m.IsPlaying(v));
    MixFrames(m, 20);
    EXPECT_FALSE(m.IsPlaying(v));
}

TEST_F(AudioTest, StereoClipsKeepTheirSidesAndVoicesAdd) {
    AudioMixer m;
    auto stereo = AudioClip::Create("lr", {0.25f, -0.5f, 0.25f, -0.5f, 0.25f, -0.5f}, 2, 44100);
    auto mono = Flat(0.01f, 0.1f);
    m.Start(stereo.get(), {});
    m.Start(mono.get(), {});
    std::vector<float> out = MixFrames(m, 1);
    // The mono voice adds to both sides: 0.25 + 0.1 on the left and -0.5 + 0.1 on the right.
    EXPECT_FLOAT_EQ(out[0], 0.35f);
    EXPECT_FLOAT_EQ(out[1], -0.4f);
    EXPECT_EQ(m.voiceCount(), 2);
}

TEST_F(AudioTest, AdvancingWithoutSoundEndsVoicesOnTime) {
    AudioMixer m;
    auto clip = Flat(0.5f);
    AudioMixer::VoiceId v = m.Start(clip.get(), {1.0f, 1.0f, false, false});
    m.Advance(0.49);
    EXPECT_TRUE(m.IsPlaying(v));
    EXPECT_NEAR(m.Time(v), 0.49f, 1e-4);
    // The steps add up to 0.51 s, just past the clip's 0.5 s. Advance moves voices by seconds
    // without mixing any samples.
    m.Advance(0.02);
    EXPECT_FALSE(m.IsPlaying(v));
    EXPECT_EQ(m.Start(nullptr, {}), 0u); // nothing to play
}
