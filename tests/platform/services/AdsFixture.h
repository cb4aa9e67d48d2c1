// A clean engine with the main-thread queue installed, the advert worker's clock at 0 and an empty
// advert stage; frames run at the headless 1/60 s.
#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/services/AdWorker.h"
#include "platform/services/AdsConfig.h"
#include "platform/services/LocalAdStage.h"
#include "platform/services/MainThreadQueue.h"

#include <cmath>
#include <thread>

#include <gtest/gtest.h>

class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Input::Reset();
        MainThreadQueue::Install();
        MainThreadQueue::Get().Clear();
        LocalAdStage::Get().Reset();
        AdWorker::Get().Reset();
        Log::Clear();
        mainThread = std::this_thread::get_id();
    }
    void TearDown() override {
        LocalAdStage::Get().Reset();
        AdWorker::Get().Reset();
        MainThreadQueue::Get().Clear();
    }
    static void RunSeconds(double seconds) {
        Engine::Get().RunFrames(static_cast<int>(std::ceil(seconds / Engine::kHeadlessFrame)));
    }
    // Every kind fills at `rate` after `latency` seconds; adverts close after 1 s, rewards after 2 s.
    static AdsConfig Config(double rate = 1.0, double latency = 0.5) {
        AdsConfig config;
        for (AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded,
                            AdKind::RewardedInterstitial, AdKind::AppOpen, AdKind::Native}) {
            config.mobileFill[kind] = {rate, latency};
            config.secondFill[kind] = {rate, latency};
        }
        config.closeDelaySeconds = 1.0;
        config.rewardedSeconds = 2.0;
        return config;
    }
    std::thread::id mainThread;
};
