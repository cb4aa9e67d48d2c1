// The second ad network for unit tests: readiness is what the test sets per kind, every call is
// recorded as a line ("ShowInterstitial Default", "CacheRewardedVideo Default", "SetAutoCacheAds 1"),
// and the test delivers notifications to every subscriber through Emit. No queue, no threads.
#pragma once

#include "platform/services/SecondAdNetwork.h"

#include <map>
#include <string>
#include <vector>

class RecordingSecondNetwork : public SecondAdNetwork {
public:
    std::vector<std::string> calls;
    bool interstitialReady = false;
    bool rewardedReady = false;
    bool initialised = true;

    int Count(const std::string& line) const {
        int n = 0;
        for (const std::string& c : calls)
            n += c == line;
        return n;
    }
    // Calls `deliver` with each subscriber's handlers: Emit([](auto& e) { if (e.didCacheInterstitial)
    // e.didCacheInterstitial("Default"); }). Use the helpers below for the common ones.
    template <class F> void Emit(F deliver) {
        auto subscribers = subscribers_;
        for (auto& [token, events] : subscribers)
            if (subscribers_.count(token)) deliver(events);
    }
    void CompleteRewardedVideo(int reward = 10, const std::string& location = kDefaultLocation) {
        Emit([&](Events& e) {
            if (e.didCompleteRewardedVideo) e.didCompleteRewardedVideo(location, reward);
        });
    }
    size_t SubscriberCount() const { return subscribers_.size(); }

    int Subscribe(Events events) override {
        subscribers_[++lastToken_] = std::move(events);
        return lastToken_;
    }
    void Unsubscribe(int token) override { subscribers_.erase(token); }
    void SetAutoCacheAds(bool on) override {
        calls.push_back(std::string("SetAutoCacheAds ") + (on ? "1" : "0"));
    }
    void CacheInterstitial(const std::string& location) override {
        calls.push_back("CacheInterstitial " + location);
    }
    bool HasInterstitial(const std::string&) const override { return interstitialReady; }
    void ShowInterstitial(const std::string& location) override {
        calls.push_back("ShowInterstitial " + location);
    }
    void CacheRewardedVideo(const std::string& location) override {
        calls.push_back("CacheRewardedVideo " + location);
    }
    bool HasRewardedVideo(const std::string&) const override { return rewardedReady; }
    void ShowRewardedVideo(const std::string& location) override {
        calls.push_back("ShowRewardedVideo " + location);
    }
    bool IsInitialized() const override { return initialised; }
    std::string SdkVersion() const override { return "test-1.0"; }

private:
    std::map<int, Events> subscribers_;
    int lastToken_ = 0;
};
