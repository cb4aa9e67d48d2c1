// The notice that progress cannot be saved: shown once over every scene with the store's own line,
// and gone after its seconds, even while the game is paused.
#include "core/SaveNotice.h"
#include "scenes/SaveNoticeBuilder.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/storage/ProgressStore.h"
#include "platform/ui/Text.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Runs the progress store, the notice and the engine together to check when the notice appears and
// when it goes. Each test opens the store on a fresh temporary folder, installs the notice and
// then advances frames by hand; locking the folder before the store opens is what makes saving
// impossible. Store, engine and time scale are global, so tear-down restores them all.
class SaveNoticeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Engine::Reset();
        std::string pattern = (fs::temp_directory_path() / "parkyard-notice-test-XXXXXX").string();
        // mkdtemp writes the unique name over the X characters in place, so the folder's path is
        // read from the same string afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        // The handler goes first, so nothing reported while the store closes can reach the notice.
        ProgressStore::SetSaveProblemHandler(nullptr);
        ProgressStore::Close();
        if (holder >= 0) ::close(holder);
        Time::SetTimeScale(1.0f);
        Engine::Reset();
        fs::remove_all(folder);
    }
    // Another game holds the folder, so this one cannot save.
    void HoldFolder() {
        holder = ::open((folder + "/" + ProgressStore::kLockFileName).c_str(), O_RDWR | O_CREAT, 0644);
        ASSERT_GE(holder, 0);
        // A flock lock belongs to the open file and not to the process, so this descriptor can
        // stand in for another game from within the same test. The non-blocking flag makes a taken
        // lock fail at once.
        ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    }
    GameObject* Card() {
        GameObject* root = GameObject::Find("saveNotice");
        auto* notice = root ? root->GetComponent<SaveNotice>() : nullptr;
        return notice ? notice->saveNoticeCard : nullptr;
    }
    std::string Label() {
        GameObject* label = GameObject::Find("saveNoticeLabel");
        return label && label->GetComponent<Text>() ? label->GetComponent<Text>()->text : "";
    }

    std::string folder;
    int holder = -1;
};
} // namespace

TEST_F(SaveNoticeTest, AStoreThatCannotSaveShowsTheNoticeOnceAboveTheScenes) {
    HoldFolder();
    // Opening succeeds even though the folder is held; the problem is reported through the notice
    // instead.
    ASSERT_TRUE(ProgressStore::Open(folder));
    SaveNoticeBuilder::Install();
    Engine::Get().RunFrames(2);
    ASSERT_NE(Card(), nullptr);
    EXPECT_TRUE(Card()->activeInHierarchy());
    EXPECT_EQ(Label(), "Progress cannot be saved: another game is using its data folder");
    EXPECT_TRUE(GameObject::Find("saveNotice")->scene()->isPersistent()) << "it outlives scene loads";

    ProgressStore::SetInt("COINS", 100);
    Time::SetTimeScale(0.0f); // a paused game
    // Nine seconds of frames, then two more, place the hiding between about 9 and 11 seconds. With
    // the time scale at 0, a timer on scaled time would never run out.
    Engine::Get().RunFrames(static_cast<int>(9.0 / Engine::kHeadlessFrame));
    EXPECT_TRUE(Card()->activeSelf());
    Engine::Get().RunFrames(static_cast<int>(2.0 / Engine::kHeadlessFrame));
    EXPECT_FALSE(Card()->activeSelf()) << "hidden after its seconds of real time";
    ProgressStore::SetInt("COINS", 200);
    Engine::Get().RunFrames(2);
    EXPECT_FALSE(Card()->activeSelf()) << "the player is told once";
}

TEST_F(SaveNoticeTest, AStoreThatSavesShowsNothing) {
    ASSERT_TRUE(ProgressStore::Open(folder));
    SaveNoticeBuilder::Install();
    ProgressStore::SetInt("COINS", 100);
    Engine::Get().RunFrames(2);
    EXPECT_EQ(GameObject::Find("saveNotice"), nullptr);
}
