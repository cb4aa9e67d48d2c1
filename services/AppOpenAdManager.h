// The app-open advert: loaded at start-up, shown 6.5 s later, on every return to the foreground and
// when the menu opens after a run; never two at once, and a new one is loaded as soon as one is
// dismissed or fails to show.
#pragma once

#include "platform/services/MobileAdsService.h"

#include <memory>

class AppOpenAdManager {
public:
    // The process's one manager, made on first use.
    static AppOpenAdManager& instance();
    // A fresh manager (a fresh engine in tests).
    static void Reset();

    std::shared_ptr<AppOpenAd> ad; // the loaded advert, or none
    bool isShowingAd = false;

    bool IsAdAvailable() const { return ad != nullptr; }
    // Loads an advert for the unit the ads manager chooses; nothing without an ads manager.
    void LoadAd();
    void ShowAdIfAvailable();

private:
    // The advert was asked to show and has not yet answered presented or failed: a network tells
    // "presented" a moment after the show, and a second ask meanwhile would show the same advert
    // twice (it fails to present, and its failure would drop the advert that is on screen).
    bool showAsked_ = false;
    // Answers of loads and adverts of an earlier manager find it gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
