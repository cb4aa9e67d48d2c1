// Clips: the game's synthesised sounds, the registry, WAV files, and the device backend.
#include "AudioFixture.h"

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynthesis.h"
#include "platform/engine/GameObject.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

TEST_F(AudioTest, TheGameSoundsAreThereAudibleAndLoopWithoutAClick) {
    struct {
        const char* name;
        bool loops;
        float minSeconds, maxSeconds;
    } cases[] = {
        {"EngineHum", true, 0.2f, 2.0f},     {"CollisionThump", false, 0.1f, 1.0f},
        {"CarAlarm", true, 1.0f, 5.0f},      {"ButtonClick", false, 0.02f, 0.2f},
        {"SplashMoving", false, 0.3f, 2.0f}, {"SplashScaling", false, 0.3f, 2.0f},
        {"MenuMusic", true, 20.0f, 60.0f},   {"GameplayMusic", true, 20.0f, 60.0f},
        {"SensorBeep", false, 0.03f, 0.2f},  {"SensorTone", true, 0.2f, 2.0f},
    };
    // The counts must match, so a new built-in sound fails here until it gets a row with its
    // limits.
    EXPECT_EQ(AudioClips::BuiltInNames().size(), std::size(cases));
    for (auto c : cases) {
        const AudioClip* clip = AudioClips::Get(c.name);
        ASSERT_NE(clip, nullptr) << c.name;
        // Comparing the pointers shows that a second Get returns the same clip instead of
        // synthesising it again.
        EXPECT_EQ(clip, AudioClips::Get(c.name)) << "made once";
        EXPECT_GE(clip->length(), c.minSeconds) << c.name;
        EXPECT_LE(clip->length(), c.maxSeconds) << c.name;
        float peak = 0, energy = 0;
        for (float s : clip->samples()) {
            peak = std::max(peak, std::fabs(s));
            energy += s * s;
        }
        EXPECT_GT(peak, 0.3f) << c.name;
        EXPECT_LE(peak, 1.0f) << c.name;
        // The root mean square covers what the peak cannot: a clip with one loud spike and silence
        // around it would pass the peak check but fail this one.
        EXPECT_GT(std::sqrt(energy / static_cast<float>(clip->samples().size())), 0.02f) << c.name;
        if (c.loops) {
            // the step across the wrap is no bigger than the steps inside the clip
            const auto& s = clip->samples();
            // The largest step between neighbouring samples measures how abrupt the clip already
            // is by itself.
            float biggest = 0;
            for (size_t i = 1; i < s.size(); ++i)
                biggest = std::max(biggest, std::fabs(s[i] - s[i - 1]));
            EXPECT_LE(std::fabs(s.front() - s.back()), biggest) << c.name;
            // The fixed limit is needed as well, because a clip with large steps inside would
            // otherwise excuse an equally large jump at the wrap.
            EXPECT_LT(std::fabs(s.front() - s.back()), 0.05f) << c.name;
        }
    }
    // Music plays for minutes: no second of it falls silent, and it stays clear of full scale.
    for (const char* name : {"MenuMusic", "GameplayMusic"}) {
        const AudioClip* clip = AudioClips::Get(name);
        const auto& s = clip->samples();
        // As many samples as the clip has frames per second make one second only while the music
        // is mono; stereo samples are interleaved and would fill the window in half the time.
        size_t second = static_cast<size_t>(clip->frequency());
        // Only whole seconds are measured, so a shorter remainder at the end of the clip is
        // skipped.
        for (size_t from = 0; from + second <= s.size(); from += second) {
            float energy = 0, peak = 0;
            for (size_t i = from; i < from + second; ++i) {
                energy += s[i] * s[i];
                peak = std::max(peak, std::fabs(s[i]));
            }
            EXPECT_GT(std::sqrt(energy / static_cast<float>(second)), 0.03f)
                << name << " second " << from / second;
            EXPECT_LT(peak, 0.9f) << name;
        }
    }
    // the same sound every time
    EXPECT_EQ(ClipSynthesis::CollisionThump()->samples(), AudioClips::Get("CollisionThump")->samples());
}

TEST_F(AudioTest, UnknownAndDuplicateClipsAreRefusedWithALogLine) {
    EXPECT_EQ(AudioClips::Get("Kazoo"), nullptr);
    EXPECT_TRUE(Log::Contains("no clip named 'Kazoo'"));
    const AudioClip* mine = AudioClips::Add(AudioClip::Create("Beep", {0.1f, 0.2f}, 1, 8000));
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(AudioClips::Get("Beep"), mine);
    // A taken name makes Add return null and leaves the first clip in place, which the sample
    // count of 2 rather than 1 confirms below.
    EXPECT_EQ(AudioClips::Add(AudioClip::Create("Beep", {0.3f}, 1, 8000)), nullptr);
    EXPECT_TRUE(Log::Contains("exists already"));
    EXPECT_EQ(AudioClips::Get("Beep")->samples().size(), 2u);
}

namespace {
// The process id keeps test processes that run at the same time from writing to each other's
// files.
std::filesystem::path TempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("parkyard_audio_test_" + std::to_string(::getpid()) + name);
}

// WAV numbers are little-endian, so the low byte goes first on any host: 22050 is 0x5622 and is
// written as 22, then 56.
void Put16(std::ofstream& f, uint16_t v) {
    f.put(static_cast<char>(v & 0xff)).put(static_cast<char>(v >> 8));
}
void Put32(std::ofstream& f, uint32_t v) {
    Put16(f, static_cast<uint16_t>(v & 0xffff));
    Put16(f, static_cast<uint16_t>(v >> 16));
}

// A 16-bit PCM WAV file.
void WriteWav(const std::filesystem::path& path, const std::vector<int16_t>& samples, int channels,
              int rate) {
    // Binary mode keeps the stream from translating bytes that look like line ends. The file is
    // flushed and closed when the function returns, so callers can read it at once.
    std::ofstream f(path, std::ios::binary);
    // samples counts the values of all channels, two bytes each: four values make 8 bytes, whether
    // they are four mono frames or two stereo frames.
    uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    // The RIFF size leaves out the first 8 bytes of the 44-byte header, hence 36 plus the data: 44
    // for the four-sample cases.
    Put32(f, 36 + bytes);
    f.write("WAVEfmt ", 8);
    Put32(f, 16);
    Put16(f, 1);
    Put16(f, static_cast<uint16_t>(channels));
    Put32(f, static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4. Both must agree
    // with the channel count and the 16-bit width written next to them.
    Put32(f, static_cast<uint32_t>(rate * channels * 2));
    Put16(f, static_cast<uint16_t>(channels * 2));
    Put16(f, 16);
    f.write("data", 4);
    Put32(f, bytes);
    for (int16_t s : samples)
        Put16(f, static_cast<uint16_t>(s));
}
} // namespace

TEST_F(AudioTest, WavFilesLoadAsClips) {
    struct {
        const char* name;
        int channels, rate;
        std::vector<int16_t> samples;
    } cases[] = {
        {"mono", 1, 22050, {0, 16384, -16384, 32767}},
        {"stereo", 2, 44100, {16384, -16384, 8192, -8192}},
    };
    for (const auto& c : cases) {
        auto path = TempFile(std::string(c.name) + ".wav");
        WriteWav(path, c.samples, c.channels, c.rate);
        auto clip = AudioClip::LoadWav(c.name, path.string());
        // The file goes before the first assertion, since a failed ASSERT leaves the test and
        // would leave the file behind.
        std::filesystem::remove(path);
        ASSERT_NE(clip, nullptr) << c.name;
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), c.rate);
        ASSERT_EQ(clip->samples().size(), c.samples.size());
        // Samples are scaled to -1..1, so 16384 becomes 0.5. The tolerance is wide enough to
        // accept a divisor of either 32767 or 32768.
        for (size_t i = 0; i < c.samples.size(); ++i)
            EXPECT_NEAR(clip->samples()[i], c.samples[i] / 32768.0f, 1e-4) << c.name << " " << i;
    }
}

TEST_F(AudioTest, ABrokenWavIsRefusedWithALogLine) {
    auto path = TempFile("broken.wav");
    {
        // The inner block closes the stream, so the bytes are on disk before the load below reads
        // them.
        std::ofstream f(path, std::ios::binary);
        f << "RIFF\x10\0\0\0WAVEjunkjunkjunk";
    }
    EXPECT_EQ(AudioClips::LoadWav("Broken", path.string()), nullptr);
    std::filesystem::remove(path);
    EXPECT_TRUE(Log::Contains("cannot read WAV"));
    EXPECT_EQ(AudioClip::LoadWav("Missing", (path.string() + ".absent")), nullptr);
    // A refused file must not leave an entry under its name either.
    EXPECT_EQ(AudioClips::Get("Broken"), nullptr);
}

TEST_F(AudioTest, TheDeviceBackendOpensOnTheDummyDriver) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // SDL reads the driver variable when it opens audio, so it has to be set before this call; the
    // test then needs no sound hardware.
    AudioSystem::Install(AudioBackend::Device);
    EXPECT_EQ(AudioSystem::backend(), AudioBackend::Device);
    // The clip is far longer than the wait below, which lasts about a second at most, so it cannot
    // end before its time is read.
    auto longClip = Flat(30.0f);
    auto* src = GameObject::Create("music")->AddComponent<AudioSource>();
    src->clip = longClip.get();
    src->Play();
    Engine::Get().RunFrames(2);
    // the device's own thread pulls the sound through the mixer in real time
    for (int i = 0; i < 100 && src->time() == 0.0f; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GT(src->time(), 0.0f);
    // Shutting down returns to the silent backend and ends the voices. It has to happen inside the
    // test: longClip is a local and is freed before TearDown runs, while the device's thread may
    // still be reading its samples.
    AudioSystem::Shutdown();
    EXPECT_EQ(AudioSystem::backend(), AudioBackend::Silent);
    EXPECT_FALSE(src->isPlaying());
}
