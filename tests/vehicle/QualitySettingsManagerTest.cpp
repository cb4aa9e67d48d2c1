// The quality drop-down on a device of each memory class: the options it offers, the stored option
// it opens on, and a pick that is applied only when it changes the engine's level.
#include "vehicle/QualitySettingsManager.h"

#include "VehicleFixture.h"
#include "core/ProgressKeys.h"

#include "platform/render/QualitySettings.h"
#include "platform/services/DeviceInfo.h"
#include "platform/storage/ProgressStore.h"
#include "platform/ui/Dropdown.h"

namespace {

// The memory override, the engine's quality level and the open store are global and outlast a
// test, so set-up gives each test a known start and tear-down puts them back.
class QualitySettingsManagerTest : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        // The temporary store starts empty, which is why a test can read back its own default to
        // show that nothing was written.
        ASSERT_TRUE(ProgressStore::OpenTemporary());
        QualitySettings::SetQualityLevel(0);
    }
    void TearDown() override {
        DeviceInfo::SetSystemMemoryOverride(0);
        QualitySettings::SetQualityLevel(0);
        ProgressStore::Close();
        VehicleTest::TearDown();
    }
    // A started manager on a device of `megabytes`.
    QualitySettingsManager* Make(int megabytes) {
        // The memory size must be set before the manager starts, because it picks its options from
        // it then.
        DeviceInfo::SetSystemMemoryOverride(megabytes);
        auto* q = Build([] {
            auto* q = GameObject::Create("qualitySettings")->AddComponent<QualitySettingsManager>();
            q->dropdownButton = GameObject::Create("dropdownButton")->AddComponent<Dropdown>();
            q->applySettingsPanel = GameObject::Create("applySettingsPanel");
            // This link carries a pick on the drop-down to the manager, as a call to SetValue in a
            // test relies on.
            q->dropdownButton->onValueChanged.AddOperation(q, "OnQualitySettingsChanged");
            return q;
        });
        // The first frame starts the manager, which fills the options and hides the panel.
        Frames(1);
        return q;
    }
    static std::vector<std::string> Options(const QualitySettingsManager* q) {
        std::vector<std::string> texts;
        for (const auto& o : q->dropdownButton->options)
            texts.push_back(o.text);
        return texts;
    }
};

TEST_F(QualitySettingsManagerTest, OffersWhatTheMemoryAllows) {
    using V = std::vector<std::string>;
    // The sizes sit on both sides of each limit: 1024 MB still offers only LOW, and 1025 MB is the
    // first to add HIGH.
    const struct {
        int megabytes;
        V options;
    } cases[] = {
        {1024, V{"LOW"}},
        {1025, V{"LOW", "HIGH"}},
        {2048, V{"LOW", "HIGH"}},
        {2049, V{"LOW", "HIGH", "VERY HIGH"}},
        {4096, V{"LOW", "HIGH", "VERY HIGH"}},
        {4097, V{"LOW", "HIGH", "VERY HIGH", "ULTRA"}},
    };
    for (const auto& c : cases) {
        QualitySettingsManager* q = Make(c.megabytes);
        EXPECT_EQ(q->deviceRAM, c.megabytes);
        EXPECT_EQ(Options(q), c.options) << c.megabytes << " MB";
        EXPECT_FALSE(q->applySettingsPanel->activeSelf()) << c.megabytes << " MB";
        // The scene is cleared, so that each size is tried with a single manager in it.
        Engine::Reset();
    }
}

TEST_F(QualitySettingsManagerTest, OpensOnTheStoredOptionAndAppliesItsLevel) {
    // The choice is stored before the manager starts. The store holds the option's index and not
    // the engine level: option 2, VERY HIGH, stands for level 4.
    ProgressStore::SetInt(keys::GameGraphicsQuality, 2);
    QualitySettingsManager* q = Make(4096);
    EXPECT_EQ(q->dropdownButton->value(), 2);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 4);
}

TEST_F(QualitySettingsManagerTest, APickIsAppliedOnlyWhenItChangesTheLevel) {
    QualitySettingsManager* q = Make(8192);
    // The engine already runs at level 4, the level of option 2, so this pick changes nothing. The
    // missing key below also shows that starting up stored no choice.
    QualitySettings::SetQualityLevel(4);
    q->OnQualitySettingsChanged(2);
    EXPECT_FALSE(q->applySettingsPanel->activeSelf());
    EXPECT_EQ(ProgressStore::GetInt(keys::GameGraphicsQuality, -1), -1) << "nothing stored";

    // From level 0 the same option is a real change, and this time it goes through the drop-down's
    // own event.
    QualitySettings::SetQualityLevel(0);
    q->dropdownButton->SetValue(2);
    EXPECT_TRUE(q->applySettingsPanel->activeSelf());
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 4);
    EXPECT_EQ(ProgressStore::GetInt(keys::GameGraphicsQuality, -1), 2);
    EXPECT_TRUE(Log::Contains("dropdownButton.value : 2"));
}

} // namespace
