/*
 * Holds the one full-screen advert and the banners, and couples the advert to the game's clock and
 * input. Present stores the advert and freezes the game; FrameTurn then feeds real time to
 * Advance, which earns the reward; Close waits for the close delay, thaws the game and reports.
 * Callbacks run directly inside Advance and Close.
 */
#include "platform/services/LocalAdStage.h"

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/services/MainThreadQueue.h"

#include <algorithm>
#include <cmath>

namespace {
// Once per frame, after the queue's drain: the shown advert's clock.
void FrameTurn() {
    LocalAdStage& stage = LocalAdStage::Get();
    if (!stage.showing()) return;
    stage.Advance(Time::unscaledDeltaTime());
}
} // namespace

LocalAdStage& LocalAdStage::Get() {
    // never destroyed: a banner handle that outlives the statics (held by a scene object at exit)
    // still takes itself off the stage safely
    static LocalAdStage* stage = [] {
        // Registered inside the one-time initialiser, so the frame turn is added once however
        // often Get is called.
        MainThreadQueue::Get().AddFrameFinisher(FrameTurn);
        return new LocalAdStage;
    }();
    return *stage;
}

bool LocalAdStage::Present(FullScreen advert) {
    if (current_) return false;
    advert.shownFor = 0.0;
    advert.rewarded = false;
    current_ = std::move(advert);
    Time::SetHeld(true);
    Input::SetCaptured(true);
    return true;
}

void LocalAdStage::Advance(double unscaledSeconds) {
    if (!current_) return;
    current_->shownFor += std::max(0.0, unscaledSeconds);
    // The rewarded flag makes this fire once, and it is set before the callback so that the
    // callback already sees the reward as earned.
    if (current_->rewardAfter > 0.0 && !current_->rewarded && current_->shownFor >= current_->rewardAfter) {
        current_->rewarded = true;
        if (current_->earned) current_->earned();
    }
}

bool LocalAdStage::CanClose() const {
    return current_ && CloseIn() <= 0.0;
}

double LocalAdStage::CloseIn() const {
    if (!current_) return 0.0;
    return std::max(0.0, current_->closeAfter - current_->shownFor);
}

double LocalAdStage::RewardIn() const {
    if (!current_ || current_->rewardAfter <= 0.0 || current_->rewarded) return 0.0;
    return std::max(0.0, current_->rewardAfter - current_->shownFor);
}

bool LocalAdStage::Close() {
    if (!CanClose()) return false;
    // The advert is moved out and the game released before the callback runs, so the callback
    // finds the stage free and may present the next advert.
    FullScreen closing = std::move(*current_);
    Release();
    if (closing.rewardAfter > 0.0 && !closing.rewarded)
        Log::Info("Local ads: rewarded advert closed early, no reward");
    if (closing.closed) closing.closed(closing.rewarded);
    return true;
}

void LocalAdStage::Release() {
    current_.reset();
    Input::SetCaptured(false);
    Time::SetHeld(false);
}

int LocalAdStage::AddBanner(const Banner& banner) {
    // Numbers start at 1 and are not reused, even after Reset, so an old handle cannot reach a
    // newer banner, and 0 can stand for no banner.
    banners_[nextBanner_] = banner;
    return nextBanner_++;
}

LocalAdStage::Banner* LocalAdStage::FindBanner(int id) {
    auto found = banners_.find(id);
    return found == banners_.end() ? nullptr : &found->second;
}

void LocalAdStage::RemoveBanner(int id) {
    banners_.erase(id);
}

bool LocalAdStage::OnScreen(const Banner& banner) {
    if (!banner.visible) return false;
    if (banner.named) return true;
    // Touching the edge does not count: with a width of 320, x = -320 is off the screen and x =
    // -319 shows one column.
    return banner.x + kBannerWidth > 0 && banner.x < kScreenWidth && banner.y + kBannerHeight > 0 &&
           banner.y < kScreenHeight;
}

void LocalAdStage::Reset() {
    if (current_) Release();
    banners_.clear();
}
