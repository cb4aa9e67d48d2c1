// The ads manager on a fresh engine over the recording fakes of both networks: one persistent object
// with AdsManager_VRK and ChartboostManager, configured with test units named after their table
// entries ("test:rewarded_googleID") and per-build units named after their kind ("rewarded@amazon").
#pragma once

#include "services/AdsManager_VRK.h"
#include "services/ChartboostManager.h"
#include "tests/services/FakeAdNetworks.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

class AdsTest : public ::testing::Test {
protected:
    FakeAdNetworks networks;
    RecordingMobileAds* mobile = nullptr;
    RecordingSecondNetwork* second = nullptr;
    AdsManager_VRK* ads = nullptr;
    ChartboostManager* chartboost = nullptr;

    static AdUnitIds Units(const std::string& kind) {
        return {kind + "@google", kind + "@amazon", kind + "@ios"};
    }
    static AdsConfig Config() {
        AdsConfig c;
        for (const char* kind :
             {"banner", "interstitial", "rewarded", "rewardedInterstitial", "appopen", "native"})
            for (const char* build : {"google", "amazon", "ios"}) {
                const std::string name = std::string(kind) + "_" + build + "ID";
                c.testUnits[name] = "test:" + name;
            }
        c.bannerIds = Units("banner");
        c.staticInterstitialIds = Units("staticInterstitial");
        c.interstitialIds = Units("interstitial");
        c.rewardedVideoIds = Units("rewarded");
        c.rewardedInterstitialIds = Units("rewardedInterstitial");
        c.appOpenIds = Units("appopen");
        return c;
    }

    void SetUp() override {
        Engine::Reset();
        Log::Clear();
        Log::SetEcho(false);
        Time::SetTimeScale(1.0f);
        networks.Install();
        mobile = networks.mobile;
        second = networks.second;
    }
    void TearDown() override {
        Engine::Reset();
        networks.Remove();
    }

    // Builds the manager with `config` and runs its first frame (waking and starting).
    void Start(const AdsConfig& config = Config()) {
        GameObject* go = GameObject::Create("adsManager");
        ads = go->AddComponent<AdsManager_VRK>();
        ads->Configure(config);
        chartboost = go->AddComponent<ChartboostManager>();
        ads->chartboostManager = chartboost;
        Frames(1);
    }
    static void Frames(int n) { Engine::Get().RunFrames(n); }

    // The calls recorded since `from`.
    std::vector<std::string> CallsSince(size_t from) const {
        return {mobile->calls.begin() + static_cast<long>(std::min(from, mobile->calls.size())),
                mobile->calls.end()};
    }
    RecordingMobileAds::Banner& Banner() const { return *mobile->banners.back(); }
};
