// Where an earned reward goes. A screen that offers a reward for an advert registers the handler of
// its purpose and keeps the returned link as a member; when the screen goes, so does the handler, and
// a reward for a purpose without a handler is dropped. This is how the ads manager, which sits below
// every screen, reaches them without knowing one.
#pragma once

#include "services/AdFamilies.h"

#include <functional>

class RewardHandlers;

// Owns one registration; destroying or resetting it removes the handler, unless a later registration
// for the same purpose has replaced it already.
class RewardHandlerLink {
public:
    RewardHandlerLink() = default;
    RewardHandlerLink(RewardHandlerLink&& other) noexcept : purpose_(other.purpose_), id_(other.id_) {
        other.id_ = 0;
    }
    RewardHandlerLink& operator=(RewardHandlerLink&& other) noexcept;
    RewardHandlerLink(const RewardHandlerLink&) = delete;
    RewardHandlerLink& operator=(const RewardHandlerLink&) = delete;
    ~RewardHandlerLink() { Reset(); }

    void Reset();
    bool active() const { return id_ != 0; }

private:
    friend class RewardHandlers;
    RewardHandlerLink(RewardedAdPurpose purpose, int id) : purpose_(purpose), id_(id) {}
    RewardedAdPurpose purpose_ = RewardedAdPurpose::forRevival;
    int id_ = 0;
};

class RewardHandlers {
public:
    using Handler = std::function<void()>;

    // Makes `handler` the one for `purpose`, replacing an earlier one (the newest screen wins).
    [[nodiscard]] static RewardHandlerLink Register(RewardedAdPurpose purpose, Handler handler);
    // Runs the handler of `purpose`; false when there is none, and the reward is dropped.
    static bool Dispatch(RewardedAdPurpose purpose);
    static bool HasHandler(RewardedAdPurpose purpose);
    // Forgets every handler (a fresh engine in tests).
    static void Reset();

private:
    friend class RewardHandlerLink;
    static void Unregister(RewardedAdPurpose purpose, int id);
};
