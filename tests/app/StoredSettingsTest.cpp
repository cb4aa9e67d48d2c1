// A new run holds the player's stored settings from its first frame: the quality option's engine
// level and the sound volume on the effects, or the defaults on a fresh store.
#include "app/Startup.h"
#include "core/ProgressKeys.h"

#include "platform/audio/AudioSystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/storage/ProgressStore.h"

#include <gtest/gtest.h>

namespace {

TEST(StoredSettingsTest, TheChosenQualityAndSoundHoldFromTheStart) {
    ASSERT_TRUE(ProgressStore::OpenTemporary());
    const struct {
        int option;  // stored quality, -1: none stored
        float sound; // stored sound volume, -1: none stored
        int level;
        float effects;
    } cases[] = {{-1, -1.0f, 0, 0.5f}, {2, 0.3f, 4, 0.3f}, {3, 0.0f, 5, 0.0f}, {1, 1.0f, 2, 1.0f}};
    for (const auto& c : cases) {
        if (c.option >= 0) ProgressStore::SetInt(keys::GameGraphicsQuality, c.option);
        if (c.sound >= 0) ProgressStore::SetFloat(keys::GameSound, c.sound);
        ApplyStoredSettings();
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.level) << "option " << c.option;
        EXPECT_FLOAT_EQ(AudioSystem::mixer().effectsVolume(), c.effects) << "sound " << c.sound;
    }
    QualitySettings::SetQualityLevel(0);
    AudioSystem::mixer().SetEffectsVolume(1.0f);
    ProgressStore::Close();
}

} // namespace
