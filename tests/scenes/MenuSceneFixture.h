// The menu scene loaded headless over the recording fakes of both advert networks, with the services
// that the splash would have made, past its first two frames.
#pragma once

#include "GameplaySceneFixture.h"
#include "core/ProgressKeys.h"
#include "menu/MainMenuManager.h"
#include "scenes/MainMenuScene.h"
#include "scenes/ServicesBuilder.h"
#include "tests/services/FakeAdNetworks.h"

class MenuSceneTest : public GameplaySceneFixture {
protected:
    FakeAdNetworks networks;
    RecordingMobileAds* mobile = nullptr;
    menu::MainMenuManager* menu = nullptr;

    void SetUp() override {
        GameplaySceneFixture::SetUp();
        networks.Install();
        mobile = networks.mobile;
        ProgressStore::SetInt(keys::IsFirstTimePlayed, 1);
        RegisterMainMenuScene();
    }
    void TearDown() override {
        GameplaySceneFixture::TearDown();
        networks.Remove();
        MainMenuManager::showAppOpenOnMenu = false;
    }
    void OpenMenu() {
        ASSERT_TRUE(SceneManager::LoadSceneNow("2_MainMenu"));
        ServicesBuilder::EnsureServices();
        Engine::Get().RunFrames(2);
        menu = menu::MainMenuManager::Instance();
        ASSERT_TRUE(menu);
    }
};
