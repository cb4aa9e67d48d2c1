// Audio sources on objects: play, stop, loop, one-shots over the clip, and following activation.
#include "platform/audio/AudioSource.h"

#include "AudioFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace {
void Frames(int n) {
    Engine::Get().RunFrames(n);
}
} // namespace

TEST_F(AudioTest, APlayedClipEndsAfterItsLengthUnlessItLoops) {
    auto clip = Flat(0.1f);
    auto* src = GameObject::Create("speaker")->AddComponent<AudioSource>();
    src->clip = clip.get();
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    Frames(5); // 5/60 s
    EXPECT_TRUE(src->isPlaying());
    Frames(2);
    EXPECT_FALSE(src->isPlaying());

    src->loop = true;
    src->Play();
    Frames(30);
    EXPECT_TRUE(src->isPlaying());
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioTest, SettingsReachThePlayingSoundFromTheNextFrame) {
    auto clip = Flat(10.0f);
    auto* src = GameObject::Create("engine")->AddComponent<AudioSource>();
    src->clip = clip.get();
    src->loop = true;
    src->Play();
    src->pitch = 2.0f; // as the engine hum follows the car's speed
    Frames(6);
    EXPECT_NEAR(src->time(), 0.2f, 1e-3);
    Time::SetTimeScale(0.0f); // a paused game keeps its sounds going
    Frames(6);
    EXPECT_NEAR(src->time(), 0.4f, 1e-3);
}

TEST_F(AudioTest, OneShotsPlayOverTheClipAndStopWithIt) {
    auto music = Flat(10.0f);
    auto thump = Flat(0.05f);
    auto* src = GameObject::Create("car")->AddComponent<AudioSource>();
    src->clip = music.get();
    src->Play();
    src->PlayOneShot(thump.get(), 0.5f);
    src->PlayOneShot(thump.get());
    EXPECT_EQ(AudioSystem::mixer().voiceCount(), 3);
    EXPECT_TRUE(src->isPlaying());
    Frames(4); // the one-shots are over, the clip goes on
    EXPECT_EQ(AudioSystem::mixer().voiceCount(), 1);

    src->PlayOneShot(thump.get());
    src->Stop();
    EXPECT_EQ(AudioSystem::mixer().voiceCount(), 0);

    src->PlayOneShot(thump.get()); // without a clip playing: isPlaying is about the clip only
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioTest, ActivationStartsAndStopsTheSound) {
    auto hum = Flat(1.0f);
    Engine::Get().BeginBuild();
    GameObject* go = GameObject::Create("engineSound");
    auto* src = go->AddComponent<AudioSource>();
    src->clip = hum.get();
    src->loop = true;
    Engine::Get().EndBuild();
    EXPECT_TRUE(src->isPlaying()); // play on awake

    go->SetActive(false);
    EXPECT_FALSE(src->isPlaying());
    src->Play();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(Log::Contains("cannot play while it is inactive"));
    go->SetActive(true);
    EXPECT_TRUE(src->isPlaying());

    src->playOnAwake = false;
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_FALSE(src->isPlaying());

    src->Play();
    Object::Destroy(go);
    Frames(1);
    EXPECT_EQ(AudioSystem::mixer().voiceCount(), 0);
}
