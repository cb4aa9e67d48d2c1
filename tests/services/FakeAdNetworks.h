// The recording fakes of both advert networks installed for one test, with the advert state that
// lives beyond a scene (the app-open manager, the reward handlers, work queued for the next frame)
// fresh before and cleared after.
#pragma once

#include "services/AppOpenAdManager.h"
#include "services/RewardHandlers.h"

#include "platform/services/AdServices.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/testing/RecordingMobileAds.h"
#include "platform/services/testing/RecordingSecondNetwork.h"

#include <memory>

struct FakeAdNetworks {
    RecordingMobileAds* mobile = nullptr;
    RecordingSecondNetwork* second = nullptr;

    void Install() {
        MainThreadQueue::Get().Clear();
        RewardHandlers::Reset();
        AppOpenAdManager::Reset();
        auto m = std::make_unique<RecordingMobileAds>();
        mobile = m.get();
        AdServices::SetMobile(std::move(m));
        auto s = std::make_unique<RecordingSecondNetwork>();
        second = s.get();
        AdServices::SetSecond(std::move(s));
    }
    // After the engine's reset, so that nothing alive still holds an advert of the fakes.
    void Remove() {
        MainThreadQueue::Get().Clear();
        AppOpenAdManager::Reset();
        RewardHandlers::Reset();
        AdServices::SetMobile(nullptr);
        AdServices::SetSecond(nullptr);
        mobile = nullptr;
        second = nullptr;
    }
};
