// Scene switching: immediate and background loads, and what survives them.
#include "EngineFixture.h"

#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

// Registers two scenes whose builders each create one root with a labelled Recorder, then switches
// between them by immediate, frame-end and background loads. The Recorders write their callbacks
// to the shared gJournal, so the tests can check the order of teardown and setup as well as what
// is left. Deferred loads make progress while Frames runs, so a test has to step the engine before
// it looks for the new scene.
class SceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The label is set after AddComponent returns, yet the journal later shows "One.Awake".
        // Awake therefore has to wait until the builder has finished.
        SceneManager::Register("one", [](Scene&) {
            GameObject::Create("OneRoot")->AddComponent<Recorder>()->label = "One";
        });
        SceneManager::Register("two", [](Scene&) {
            GameObject::Create("TwoRoot")->AddComponent<Recorder>()->label = "Two";
        });
    }
};

TEST_F(SceneTest, BuilderWiresBeforeAwakeAndLoadSwitchesAtTheFrameEnd) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("one"));
    EXPECT_EQ(gJournal, (std::vector<std::string>{"One.Awake", "One.OnEnable"}));
    Frames(1);
    SceneManager::LoadScene("two");
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "one") << "switches only at the end of a frame";
    // Drops the entries of scene one's start and first frame, so the list below covers just the
    // frame that switches.
    gJournal.clear();
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "two");
    EXPECT_EQ(GameObject::Find("OneRoot"), nullptr);
    EXPECT_NE(GameObject::Find("TwoRoot"), nullptr);
    EXPECT_EQ(Without({".FixedUpdate"}), (std::vector<std::string>{"One.Update", "One.LateUpdate", "One.OnDisable",
                                                                    "One.OnDestroy", "Two.Awake", "Two.OnEnable"}));
}

TEST_F(SceneTest, BackgroundLoadReportsProgressOverFramesThenSwitches) {
    SceneManager::LoadSceneNow("one");
    auto op = SceneManager::LoadSceneAsync("two");
    // The first entry is taken before a frame has run, so index i holds the state after i frames.
    // Progress grows by 0.25 a frame and the switch comes with 1.0, at index 4.
    std::vector<float> progress{op->progress};
    std::vector<std::string> scenes{SceneManager::GetActiveScene()->name()};
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        progress.push_back(op->progress);
        scenes.push_back(SceneManager::GetActiveScene()->name());
    }
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f}));
    EXPECT_EQ(scenes, (std::vector<std::string>{"one", "one", "one", "one", "two", "two"}));
    EXPECT_TRUE(op->isDone);
}

TEST_F(SceneTest, PersistentObjectsSurviveLoadsAndStaticHandlesOfTheOldSceneReadAbsent) {
    SceneManager::LoadSceneNow("one");
    Recorder* keeper = MakeRecorder("Keeper");
    MakeRecorder("KeeperChild", keeper->transform());
    SceneManager::DontDestroyOnLoad(keeper->gameObject());
    // Taken while the old scene is alive. A raw pointer would dangle after the load, while the
    // handle can be tested.
    Handle<Recorder> fromOldScene(GameObject::Find("OneRoot")->GetComponent<Recorder>());
    SceneManager::LoadScene("two");
    Frames(1);
    EXPECT_FALSE(fromOldScene);
    ASSERT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_NE(GameObject::Find("KeeperChild"), nullptr);
    EXPECT_TRUE(GameObject::Find("Keeper")->scene()->isPersistent());
    EXPECT_EQ(Count("Keeper.OnDestroy"), 0);
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndNothingChanges) {
    SceneManager::LoadSceneNow("one");
    SceneManager::LoadScene("nowhere");
    auto op = SceneManager::LoadSceneAsync("nowhere");
    Frames(6);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "one");
    EXPECT_FALSE(op->isDone);
    EXPECT_TRUE(Log::Contains("Scene 'nowhere' is not registered"));
}

TEST_F(SceneTest, ImmediateLoadReplacesAPendingBackgroundLoad) {
    SceneManager::LoadSceneNow("one");
    SceneManager::Register("three", [](Scene&) { GameObject::Create("ThreeRoot"); });
    auto op = SceneManager::LoadSceneAsync("two");
    SceneManager::LoadScene("three");
    // A background load needs four frames, so six would have shown scene two if it were still
    // pending.
    Frames(6);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "three");
}
