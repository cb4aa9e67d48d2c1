// The run's moments as a channel: the run controller (and the car, for a hit) publishes, and whoever
// cares subscribes without naming the controller: the recorder, the AI car, analytics, the music.
// Delivery is synchronous, in subscription order, on the main thread.
#pragma once

#include "core/GameModes.h"
#include "core/GameplayTypes.h"

#include "platform/engine/Math.h"
#include "platform/ui/UiEvent.h"

#include <functional>
#include <vector>

class GameObject;

enum class RunMoment {
    hurdleHit,      // the player's car touched something that costs a life; the controller counts it
    levelStarted,   // a level is set up and its play panel shows: the first start, a restart, the next
    levelCompleted, // the first correct park of the run
    levelFailed,    // the fail panel opens
    levelRestarted, // a restart of the same level begins; `levelStarted` follows
    playPanelShown, // the play panel opens after another panel (or none)
    playPanelLeft   // another panel replaces the play panel; `panel` says which
};

struct RunEvent {
    RunMoment moment = RunMoment::levelStarted;
    GameModes mode = GameModes::beginner;
    int level = 0;                                 // level number of the run; 0 is the tutorial slot
    bool recording = false;                        // the developer's recording switch is on
    GameplayUIPanel panel = GameplayUIPanel::none; // the panel that shows after the moment
    GameObject* car = nullptr;                     // hurdleHit: the car that was hit
    Vector3 point{0.0f};                           // hurdleHit: where, in the world (the first contact point)
};

class RunEvents;

// A subscription that ends when the token goes: keep it as a member of the subscriber, so a subscriber
// destroyed mid-run is never called again. Reset() ends it earlier (OnDisable).
class RunSubscription {
public:
    RunSubscription() = default;
    RunSubscription(RunSubscription&& other) noexcept : id_(other.id_) { other.id_ = 0; }
    RunSubscription& operator=(RunSubscription&& other) noexcept;
    RunSubscription(const RunSubscription&) = delete;
    RunSubscription& operator=(const RunSubscription&) = delete;
    ~RunSubscription() { Reset(); }

    void Reset();
    bool active() const { return id_ != 0; }

private:
    friend class RunEvents;
    explicit RunSubscription(int id) : id_(id) {}
    int id_ = 0;
};

class RunEvents {
public:
    using Handler = std::function<void(const RunEvent&)>;

    // Handlers added during a delivery see the next moment, not the current one; handlers removed
    // during a delivery are not called again, not even later in the same delivery.
    [[nodiscard]] static RunSubscription Subscribe(Handler handler);
    static void Publish(const RunEvent& event);
    // The car's report of a hit, stamped with the mode, level and recording switch of the run's last
    // published moment.
    static void ReportHurdleHit(GameObject* car, Vector3 point = Vector3(0.0f));
    static int subscriberCount();
    // Forgets every subscription and the run's last moment (a fresh engine in tests).
    static void Reset();

    // Scene props add a callback while enabled; a restart calls them all before the level is set up.
    static inline UiEvent<> ResetBarriersRotation;

private:
    friend class RunSubscription;
    static void Unsubscribe(int id);
};
