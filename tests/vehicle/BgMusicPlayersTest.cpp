// The two music players: the menu's survives loads and a later copy gives way to it, the gameplay
// one registers only when none lives; both start by the music volume at their start, and the
// settings panel sets the volume of its own scene's player.
#include "vehicle/BgMusicPlayers.h"

#include "VehicleFixture.h"
#include "core/ProgressKeys.h"
#include "vehicle/SettingsManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/storage/ProgressStore.h"
#include "platform/ui/Slider.h"

#include <memory>

namespace {

// Runs the two music players in empty scenes, with a temporary progress store and a silent audio
// backend. A test builds players through Make, lets a frame start them, then reads the registered
// player from Live and the playing state and volume from its source. A player takes the stored
// volume when it starts, so a test that needs a certain volume stores it before the first frame.
// Scene loads and destroyed objects then show which player stays registered.
class BgMusicTest : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        ASSERT_TRUE(ProgressStore::OpenTemporary());
        AudioSystem::Install(AudioBackend::Silent); // voices advance with the frames
        // The scenes are empty; they are registered so that LoadSceneNow can find them by name.
        for (const char* name : {"first", "second"})
            SceneManager::Register(name, [](Scene&) {});
        SceneManager::LoadSceneNow("first");
    }
    void TearDown() override {
        // The voices play track_, which is destroyed with the fixture after TearDown, so they are
        // stopped first.
        AudioSystem::mixer().StopAll();
        ProgressStore::Close();
        VehicleTest::TearDown();
    }
    // The source does not play on awake, so music that sounds was started by the player. The
    // player gets its source inside Build, before the first frame starts it.
    template <class Player> Player* Make(const char* name) {
        return Build([&] {
            GameObject* go = GameObject::Create(name);
            auto* source = go->AddComponent<AudioSource>();
            source->clip = track_.get();
            source->loop = true;
            source->music = true;
            source->playOnAwake = false;
            auto* p = go->AddComponent<Player>();
            p->mAudSrc = source;
            return p;
        });
    }
    // One second of sound on one channel; the few frames a test plays stay far from the point
    // where it loops.
    std::unique_ptr<AudioClip> track_ = AudioClip::Create("track", std::vector<float>(44100, 0.1f), 1, 44100);
};

TEST_F(BgMusicTest, TheMenuPlayerSurvivesLoadsAndALaterOneGivesWay) {
    auto* first = Make<BgMusicManager>("bgMusicObj");
    Frames(1);
    EXPECT_EQ(BgMusicManager::Live(), first);
    EXPECT_TRUE(first->mAudSrc->isPlaying());
    // A handle turns false once its object is destroyed, which a raw pointer cannot show.
    Handle<BgMusicManager> kept(first);

    SceneManager::LoadSceneNow("second");
    auto* copy = Make<BgMusicManager>("bgMusicObj");
    Handle<BgMusicManager> gone(copy);
    // Before its first frame the copy still belongs to the loaded scene; only a registered menu
    // player is moved to the persistent one.
    EXPECT_FALSE(copy->gameObject()->scene()->isPersistent());
    Frames(1);
    EXPECT_FALSE(gone) << "the copy removes itself";
    ASSERT_TRUE(kept);
    EXPECT_EQ(BgMusicManager::Live(), first);
    EXPECT_TRUE(first->gameObject()->scene()->isPersistent());
    // One frame before the load and one after it make 2/60 s; a restarted track would stand at
    // 1/60.
    EXPECT_NEAR(first->mAudSrc->time(), 2.0f / 60.0f, 1e-3f) << "played on, not restarted";

    // Live must turn null at once, before a frame has removed the object, or a player made in
    // between would give way to a dying one.
    Object::Destroy(first->gameObject()); // as a run does when it wakes
    EXPECT_EQ(BgMusicManager::Live(), nullptr) << "a player on its way out counts as gone";
    Frames(1);
    auto* next = Make<BgMusicManager>("bgMusicObj");
    Frames(1);
    EXPECT_EQ(BgMusicManager::Live(), next) << "the next menu's player takes over";
}

TEST_F(BgMusicTest, ASecondGameplayPlayerIsNeitherRegisteredNorRemoved) {
    auto* first = Make<BgMusicGamePlay>("a");
    auto* second = Make<BgMusicGamePlay>("b");
    Handle<BgMusicGamePlay> h(second);
    Frames(2);
    EXPECT_EQ(BgMusicGamePlay::Live(), first);
    EXPECT_TRUE(h);
    EXPECT_FALSE(second->gameObject()->scene()->isPersistent());
    // Neither gameplay player is persistent, so the load takes both, and Live must not keep
    // pointing at the first.
    SceneManager::LoadSceneNow("second");
    EXPECT_EQ(BgMusicGamePlay::Live(), nullptr) << "the scene's player goes with its scene";
}

// The volume at the start decides whether a player plays at all; a raise later is set on the
// source but stays silent until a player starts in the next scene.
TEST_F(BgMusicTest, TheMusicVolumeAtTheStartDecidesWhetherItPlays) {
    // With nothing stored the player falls back to 0.5 and plays. At zero or below it stays silent
    // and the source keeps the volume of 1 it had.
    struct Case {
        float stored; // < 0: nothing stored
        bool plays;
        float volume;
    } cases[] = {{-1.0f, true, 0.5f}, {0.7f, true, 0.7f}, {0.0f, false, 1.0f}, {-0.2f, false, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // A new store for each case drops the 0.3 written at the end of the one before, and the
        // scene load drops that case's player.
        ProgressStore::Close();
        ASSERT_TRUE(ProgressStore::OpenTemporary());
        SceneManager::LoadSceneNow("first");
        // Only exactly -1 skips the write; -0.2 really is stored, to test a negative setting.
        if (c.stored != -1.0f) ProgressStore::SetFloat(keys::GameMusic, c.stored);
        auto* p = Make<BgMusicGamePlay>("bgMusicGamePlay");
        Frames(1);
        EXPECT_EQ(p->mAudSrc->isPlaying(), c.plays);
        EXPECT_FLOAT_EQ(p->mAudSrc->volume, c.volume);
        ProgressStore::SetFloat(keys::GameMusic, 0.3f);
        // SetVolume reads the store again, so the new value has to be written first.
        p->SetVolume();
        Frames(1);
        EXPECT_FLOAT_EQ(p->mAudSrc->volume, 0.3f);
        EXPECT_EQ(p->mAudSrc->isPlaying(), c.plays) << "a raise never starts a silent player";
    }
}

TEST_F(BgMusicTest, APlayerWithoutASourceSaysSoAndStaysQuiet) {
    auto* p = Build([] { return GameObject::Create("bare")->AddComponent<BgMusicManager>(); });
    Frames(1);
    // Setting the volume must also get by without a source.
    p->SetVolume();
    EXPECT_TRUE(Log::Contains("BgMusicManager on 'bare': no audio source, no music"));
}

// The settings panel sets the volume of its own scene's player only; with none alive the change is
// only stored.
TEST_F(BgMusicTest, TheMusicSliderSetsTheVolumeOfItsScenesPlayer) {
    // Both players live at once, so a panel that reached for the wrong one would show in the
    // volumes below.
    auto* menuMusic = Make<BgMusicManager>("bgMusicObj");
    auto* runMusic = Make<BgMusicGamePlay>("bgMusicGamePlay");
    Frames(1);
    for (bool inRun : {false, true}) {
        SCOPED_TRACE(inRun ? "in a run" : "in the menu");
        auto* s = Build([inRun] {
            auto* s = GameObject::Create("settingsPanel")->AddComponent<SettingsManager>();
            s->isGamePlayScene = inRun;
            s->musicSlider = GameObject::Create("musicSlider")->AddComponent<Slider>();
            return s;
        });
        Frames(1);
        // Both sources start level at 0.5, so one step of 0.1 shows on exactly one of them.
        menuMusic->mAudSrc->volume = runMusic->mAudSrc->volume = 0.5f;
        s->DecreaseMusic();
        EXPECT_FLOAT_EQ(menuMusic->mAudSrc->volume, inRun ? 0.5f : 0.4f);
        EXPECT_FLOAT_EQ(runMusic->mAudSrc->volume, inRun ? 0.4f : 0.5f);
        // The step stored 0.4; putting 0.5 back gives the next pass, and the last check after the
        // loop, the same start.
        ProgressStore::SetFloat(keys::GameMusic, 0.5f);
    }
    Object::Destroy(menuMusic->gameObject());
    Object::Destroy(runMusic->gameObject());
    Frames(1);
    auto* s = Build([] {
        auto* s = GameObject::Create("settingsPanel")->AddComponent<SettingsManager>();
        s->musicSlider = GameObject::Create("musicSlider")->AddComponent<Slider>();
        return s;
    });
    Frames(1);
    s->IncreaseMusic();
    // The 0.5 left by the loop plus one step gives 0.6; the fallback of -1 would show that nothing
    // was stored.
    EXPECT_FLOAT_EQ(ProgressStore::GetFloat(keys::GameMusic, -1.0f), 0.6f) << "stored, and nothing else";
}

} // namespace
