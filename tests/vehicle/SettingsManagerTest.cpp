// The settings panel's behaviour: sliders and frames from the store, minus and plus stored and heard
// on the effects at once, and a control choice that switches a run's controls but not the menu's.
#include "vehicle/SettingsManager.h"

#include "VehicleFixture.h"
#include "core/ProgressKeys.h"
#include "vehicle/MobileInputManager.h"

#include "platform/audio/AudioSystem.h"
#include "platform/storage/ProgressStore.h"
#include "platform/ui/Slider.h"

namespace {

// Builds the panel over an empty temporary store, so each test decides what was saved before the
// panel opens.
class SettingsManagerTest : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        ASSERT_TRUE(ProgressStore::OpenTemporary());
    }
    void TearDown() override {
        // The effects volume belongs to the global mixer and would carry over into other tests, so
        // it goes back to full.
        AudioSystem::mixer().SetEffectsVolume(1.0f);
        ProgressStore::Close();
        VehicleTest::TearDown();
    }
    SettingsManager* Make(bool isGamePlayScene) {
        auto* s = Build([isGamePlayScene] {
            auto* s = GameObject::Create("settingsPanel")->AddComponent<SettingsManager>();
            // The flag is set while the scene is being built, before the first frame starts the
            // panel.
            s->isGamePlayScene = isGamePlayScene;
            s->soundSlider = GameObject::Create("soundSlider")->AddComponent<Slider>();
            s->musicSlider = GameObject::Create("musicSlider")->AddComponent<Slider>();
            s->soundSlider->onValueChanged.AddOperation(s, "OnSlide_Sound"); // as the panel wires it
            s->selectionFrameArrow = GameObject::Create("selectionFrameArrow");
            s->selectionFrameSteer = GameObject::Create("selectionFrameSteer");
            return s;
        });
        // The stored values reach the sliders and frames in this first frame, so tests must write
        // to the store before calling Make.
        Frames(1);
        return s;
    }
};

TEST_F(SettingsManagerTest, OpensOnTheStoredValuesWithoutWritingThem) {
    ProgressStore::SetFloat(keys::GameSound, 0.85f);
    ProgressStore::SetInt(keys::CarHandleControl, 1);
    SettingsManager* s = Make(false);
    EXPECT_FLOAT_EQ(s->soundSlider->value(), 0.85f);
    EXPECT_FLOAT_EQ(s->musicSlider->value(), 0.5f) << "the default";
    // The -1 comes back because the key is missing, so showing the default of 0.5 did not store
    // it.
    EXPECT_EQ(ProgressStore::GetFloat(keys::GameMusic, -1.0f), -1.0f);
    EXPECT_FALSE(s->selectionFrameArrow->activeSelf());
    EXPECT_TRUE(s->selectionFrameSteer->activeSelf());

    // Choice 1 has put the frame on steering, and 7 matches no control, so the frames must stay as
    // they were.
    ProgressStore::SetInt(keys::CarHandleControl, 7);
    s->SetHandlingControlUI();
    EXPECT_TRUE(s->selectionFrameSteer->activeSelf()) << "an unknown control type keeps the frames";
}

TEST_F(SettingsManagerTest, StepsAreStoredAndTheSoundIsHeardOnTheEffects) {
    SettingsManager* s = Make(false);
    s->IncreaseSound();
    // Nothing is stored, so the slider starts at 0.5 and one step of 0.1 gives 0.6. The music goes
    // down from the same start to 0.4.
    EXPECT_NEAR(ProgressStore::GetFloat(keys::GameSound, -1.0f), 0.6f, 1e-5f);
    EXPECT_NEAR(AudioSystem::mixer().effectsVolume(), 0.6f, 1e-5f);
    s->DecreaseMusic();
    EXPECT_NEAR(ProgressStore::GetFloat(keys::GameMusic, -1.0f), 0.4f, 1e-5f);
    EXPECT_NEAR(AudioSystem::mixer().effectsVolume(), 0.6f, 1e-5f) << "music leaves the effects alone";
    // SetValue raises the slider's change event, which leads to OnSlide_Sound. This way in must
    // store the value and set the effects volume just as the buttons do.
    s->soundSlider->SetValue(0.0f); // a drag on the slider
    EXPECT_EQ(ProgressStore::GetFloat(keys::GameSound, -1.0f), 0.0f);
    EXPECT_EQ(AudioSystem::mixer().effectsVolume(), 0.0f);
}

TEST_F(SettingsManagerTest, TheControlChoiceSwitchesOnlyARunsControls) {
    auto* input = Build([] { return GameObject::Create("input")->AddComponent<MobileInputManager>(); });
    for (bool inRun : {false, true}) {
        SettingsManager* s = Make(inRun);
        // Both rounds share one input manager, so its control is put back to a value that the pick
        // would change.
        input->mobileController = MobileController::touchScreen;
        s->SelectCarHandlingControl(1);
        EXPECT_EQ(ProgressStore::GetInt(keys::CarHandleControl, -1), 1);
        EXPECT_TRUE(s->selectionFrameSteer->activeSelf());
        EXPECT_EQ(input->mobileController,
                  inRun ? MobileController::steeringWheel : MobileController::touchScreen)
            << (inRun ? "in a run" : "in the menu");
        // Storing 0 keeps the next panel from opening on 1, where the store check would hold
        // before any pick was made.
        s->SelectCarHandlingControl(0);
        // The old panel goes before the next round builds its own.
        Object::Destroy(s->gameObject());
        Frames(1);
    }
}

} // namespace
