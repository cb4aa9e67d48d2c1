// The gameplay scene loaded headless from the shipped level files, with a fresh progress store and the
// tutorial already seen, and the console's way of finding objects by path.
#pragma once

#include "core/MainMenuManager.h"
#include "scenes/GameplayScene.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/ProgressStore.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

// The one object at `path` in the loaded scenes, active or not, as the console reads paths: "a/b/c" is
// an object named c below one named b below one named a, at any depth. Nullptr when none or several match.
inline GameObject* At(const std::string& path) {
    std::vector<std::string> parts;
    for (size_t from = 0;;) {
        size_t slash = path.find('/', from);
        parts.push_back(path.substr(from, slash - from));
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    GameObject* found = nullptr;
    for (const auto& go : Engine::Get().objects()) {
        if (!go || go->IsBeingDestroyed() || go->name != parts.back()) continue;
        size_t next = parts.size() - 1;
        for (Transform* t = go->transform()->parent(); t && next > 0; t = t->parent())
            if (t->gameObject()->name == parts[next - 1]) --next;
        if (next > 0) continue;
        if (found) return nullptr;
        found = go.get();
    }
    return found;
}

class GameplaySceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Log::Clear();
        Log::SetEcho(false);
        Time::SetTimeScale(1.0f);
        DataFolder::SetPath(PARKYARD_ASSETS_DIR);
        ASSERT_TRUE(ProgressStore::OpenTemporary());
        ProgressStore::SetInt("ShowTutorial", 1);
        RegisterGameplayScene();
    }
    void TearDown() override {
        Engine::Reset();
        ProgressStore::Close();
        DataFolder::SetPath(DataFolder::DefaultPath());
        Time::SetTimeScale(1.0f);
    }
    void Start(GameModes mode, int level) {
        MainMenuManager::selectedMode = mode;
        MainMenuManager::selectedLevel = level;
        ASSERT_TRUE(SceneManager::LoadSceneNow("3_Gameplay"));
        Engine::Get().RunFrames(2);
    }
};
