// The autopilot's frame: read the run and the car, plan when there is no usable plan, follow it, and
// write the result where the car's input adapter reads it on the next physics steps. It writes the
// input manager's smoothed values after the manager's own Update, so its smoothing never stands
// between the plan and the car; the gear goes through the gear button's operation, so the indicator
// and the back lights follow.
#include "devtools/autopilot/Autopilot.h"

#include "gameplay/GamePlayManager.h"
#include "vehicle/MobileInputManager.h"
#include "vehicle/PlayerVehiclesManager.h"
#include "vehicle/VehicleStandardInput.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/physics/VehiclePhysics.h"

#include <algorithm>
#include <cmath>

PARKYARD_REGISTER(Autopilot);

namespace {
constexpr float kProgressStep = 0.15f;  // metres along the plan that count as progress
constexpr float kTrafficMoving = 0.1f;  // metres per second above which another car is moving
constexpr float kTrafficWindow = 0.25f; // seconds over which that is judged
constexpr float kForesightStep = 0.5f;  // seconds between the places a moving car is watched at
constexpr float kNoMargin = 0.05f;  // metres: the margin of a last try when the car stands close to something
constexpr float kLaneMargin = 0.3f; // metres kept beside a moving car's lane
// A way round the traffic lanes is a preference, not a need: when the search for one grows this
// large, the plan crosses the lanes instead (and waits for the cars there).
constexpr int kLaneExpansions = 15000;

// Distance from a point to a footprint, metres (0 inside).
float DistanceTo(const ColliderFootprint& f, float x, float z) {
    if (f.disc) return std::max(0.0f, std::hypot(x - f.centreX, z - f.centreZ) - f.radius);
    float yaw = f.box.centre.yaw * Mathf::Deg2Rad;
    float dx = x - f.box.centre.x, dz = z - f.box.centre.z;
    float along = dx * std::sin(yaw) + dz * std::cos(yaw), across = dx * std::cos(yaw) - dz * std::sin(yaw);
    float ox = std::max(0.0f, std::fabs(across) - f.box.halfWidth),
          oz = std::max(0.0f, std::fabs(along) - f.box.halfLength);
    return std::hypot(ox, oz);
}

Vector2 CentreOf(const ColliderFootprint& f) {
    return f.disc ? Vector2{f.centreX, f.centreZ} : Vector2{f.box.centre.x, f.box.centre.z};
}
} // namespace

void Autopilot::Describe(TypeBuilder<Autopilot>& t) {
    t.Property("solved", [](const Autopilot& a) { return Value(a.report.solved); });
    t.Property("failed", [](const Autopilot& a) { return Value(a.report.failed); });
    t.Property("failure", [](const Autopilot& a) { return Value(a.report.failure); });
    t.Property("seconds", [](const Autopilot& a) { return Value(a.report.seconds); });
    t.Property("hurdleContacts", [](const Autopilot& a) { return Value(a.report.hurdleContacts); });
    t.Property("plans", [](const Autopilot& a) { return Value(a.report.plans); });
}

void Autopilot::SetPace(float pace) {
    settings.tracker.pace = pace;
    tracker_.SetPace(pace);
}

void Autopilot::Fail(const std::string& why) {
    report.failed = true;
    report.failure = why;
    Log::Info("Autopilot: " + why);
    Give({});
}

void Autopilot::Give(const DriveCommand& command) {
    MobileInputManager* input = MobileInputManager::instance.Get();
    if (!input) return;
    GearState gear = command.reverse ? GearState::reverse : GearState::drive;
    if (command.throttle != 0.0f) gear = command.throttle < 0.0f ? GearState::reverse : GearState::drive;
    if (input->gearState != gear) input->ChangeGear();
    input->mobile_steerInput = std::clamp(command.steer, -1.0f, 1.0f);
    input->mobile_throttleInput = std::clamp(std::fabs(command.throttle), 0.0f, 1.0f);
    input->mobile_brakeInput = std::clamp(command.brake, 0.0f, 1.0f);
}

bool Autopilot::Replan(bool withTraffic) {
    if (report.plans >= settings.maxPlans) {
        Fail("gave up after " + std::to_string(report.plans) + " plans");
        return false;
    }
    std::string error;
    map_ = LevelMap::FromScene(settings.map, &error);
    if (!map_) {
        Fail("no map: " + error);
        return false;
    }
    if (withTraffic)
        for (const ColliderFootprint& f : LevelMap::TrafficFootprints())
            LevelMap::Stamp(map_->obstacles, f);
    // Plans keep out of the moving cars' lanes where they can, since a passing car's corners sweep
    // wide at its turns; a plan that must cross a lane does so, and waits for the cars there. A car
    // that has come to stand close to something may only get out with a thinner margin.
    OccupancyGrid laned = map_->obstacles;
    const bool lanes = LevelMap::StampTrafficLanes(laned, kLaneMargin) > 0;
    lanes_.reset();
    if (lanes) {
        lanes_ = OccupancyGrid(map_->obstacles.minX(), map_->obstacles.minZ(), map_->obstacles.maxX(),
                               map_->obstacles.maxZ(), map_->obstacles.cell());
        LevelMap::StampTrafficLanes(*lanes_, kLaneMargin);
    }
    struct Try {
        const OccupancyGrid* obstacles;
        float margin;
        int maxExpansions;
        const char* onFailure;
    };
    std::vector<Try> tries;
    if (lanes) tries.push_back({&laned, settings.planner.margin, kLaneExpansions, "crossing them"});
    tries.push_back(
        {&map_->obstacles, settings.planner.margin, settings.planner.maxExpansions, "trying a thin margin"});
    tries.push_back({&map_->obstacles, std::min(settings.planner.margin, kNoMargin),
                     settings.planner.maxExpansions, nullptr});
    Plan plan;
    for (const Try& attempt : tries) {
        PlannerSettings ps = settings.planner;
        ps.margin = attempt.margin;
        ps.maxExpansions = attempt.maxExpansions;
        plan = Planner(map_->car, ps).Find(*attempt.obstacles, map_->start, map_->goal);
        ++report.plans;
        report.planMsTotal += plan.planMs;
        report.planMsWorst = std::max(report.planMsWorst, plan.planMs);
        report.expansionsWorst = std::max(report.expansionsWorst, plan.expansions);
        Log::Info("Autopilot: plan " + std::string(plan.found ? "found" : "not found") + " after " +
                  std::to_string(plan.expansions) + " expansions");
        if (plan.found || !attempt.onFailure) break;
        Log::Info(
            "Autopilot: no path " +
            std::string(attempt.obstacles == &laned ? "clear of the traffic lanes" : "with the full margin") +
            " (" + plan.failure + "); " + attempt.onFailure);
    }
    if (!plan.found) {
        Fail("no path: " + plan.failure);
        return false;
    }
    tracker_ = PathTracker(plan.points, map_->steering, map_->car.rearAxleOffset, settings.tracker);
    bestProgress_ = 0.0f;
    lastGain_ = Time::time();
    endedAt_ = -1.0f;
    standingSince_ = -1.0f;
    return true;
}

Autopilot::Traffic Autopilot::TrafficAhead(const Pose2& pose, bool reverse) {
    std::vector<ColliderFootprint> cars = LevelMap::TrafficFootprints();
    // whether each car moves, judged over a quarter second: frames without a physics step move nothing
    const float now = Time::time();
    if (cars.size() != trafficWas_.size()) {
        trafficWas_.clear();
        for (const ColliderFootprint& f : cars)
            trafficWas_.push_back(CentreOf(f));
        trafficMoving_.assign(cars.size(), true);
        trafficVelocity_.assign(cars.size(), Vector2{0.0f});
        trafficSampled_ = now;
    } else if (now - trafficSampled_ >= kTrafficWindow) {
        for (size_t i = 0; i < cars.size(); ++i) {
            Vector2 c = CentreOf(cars[i]);
            trafficVelocity_[i] = (c - trafficWas_[i]) / (now - trafficSampled_);
            trafficMoving_[i] = glm::length(trafficVelocity_[i]) > kTrafficMoving;
            trafficWas_[i] = c;
        }
        trafficSampled_ = now;
    }
    if (cars.empty() || !map_) return Traffic::clear;
    // the stretch the car's body already covers is left out: stopping does not take it out of a
    // passing car's way, driving on does
    float covered = reverse ? map_->car.rearLength : map_->car.frontLength;
    std::vector<Pose2> path = tracker_.Ahead(covered + settings.trafficLookahead), ahead;
    float along = 0.0f;
    for (size_t k = 0; k < path.size(); ++k) {
        if (k > 0) along += std::hypot(path[k].x - path[k - 1].x, path[k].z - path[k - 1].z);
        if (along >= covered) ahead.push_back(path[k]);
    }
    if (ahead.empty()) return Traffic::clear;
    // A car whose body stands in a lane and whose way leads out of it drives on rather than wait
    // there for the lane's cars, whose corners sweep past the middle of their way: it stops only for
    // one right on its way ahead. Otherwise a moving car is watched where it will be over the next
    // seconds, so the car does not start across a lane that a car is about to reach.
    const Planner body(map_->car, PlannerSettings{0.0f});
    const bool leaving = lanes_ && !body.PoseFree(*lanes_, pose) && body.PoseFree(*lanes_, ahead.back());
    const float close = map_->car.halfWidth + settings.planner.margin + 0.3f;
    Traffic verdict = Traffic::clear;
    for (size_t i = 0; i < cars.size(); ++i) {
        const bool moving = trafficMoving_[i];
        const bool watch = moving && !leaving;
        const float reach = watch ? map_->car.halfWidth + settings.trafficClearance : close;
        const int looks = watch ? static_cast<int>(settings.trafficForesight / kForesightStep) : 0;
        bool near = false;
        for (int look = 0; look <= looks && !near; ++look) {
            ColliderFootprint f = cars[i];
            const Vector2 shift = trafficVelocity_[i] * (kForesightStep * static_cast<float>(look));
            f.centreX += shift.x, f.centreZ += shift.y;
            f.box.centre.x += shift.x, f.box.centre.z += shift.y;
            for (size_t k = 0; k < ahead.size() && !near; k += 3)
                near = DistanceTo(f, ahead[k].x, ahead[k].z) < reach;
        }
        if (!near) continue;
        if (moving) return Traffic::wait;
        verdict = Traffic::standing;
    }
    return verdict;
}

void Autopilot::LateUpdate() {
    if (done()) return;
    GamePlayManager* run = GamePlayManager::instance.Get();
    if (!run) return;
    if (run->levelCompleted) {
        report.solved = true;
        report.seconds = Time::time() - startTime_;
        Give({});
        return;
    }
    if (run->levelFailed) {
        Fail("the run failed");
        return;
    }
    PlayerVehiclesManager* cars = run->playerVehiclesManager;
    GameObject* car = cars ? cars->currentActivePlayerVehicle : nullptr;
    VehiclePhysics* physics = cars ? cars->activeVehicleControllerScript : nullptr;
    if (run->activeUIPanel != GameplayUIPanel::playPanel || !car || !physics || !car->activeInHierarchy())
        return;

    const float now = Time::time();
    if (!started_) {
        started_ = true;
        startTime_ = now;
        startLives_ = run->totalLivesRemaining;
        if (PaceWithin(settings.tracker.pace) != settings.tracker.pace)
            Log::Warning("Autopilot: the pace " + std::to_string(settings.tracker.pace) + " is outside " +
                         std::to_string(TrackerSettings::kMinPace) + " .. 1; driving at " +
                         std::to_string(PaceWithin(settings.tracker.pace)));
        auto* adapter = car->GetComponent<VehicleStandardInput>();
        if (adapter && adapter->continuousForwardAndReverse && !warnedRule_) {
            // with that rule the gas pedal does not back up a car at rest; plans reverse by the gear
            Log::Warning("Autopilot: the car backs up by the brake pedal; reversing may not follow the plan");
            warnedRule_ = true;
        }
        if (!Replan(false)) return;
    }
    report.hurdleContacts = std::max(report.hurdleContacts, startLives_ - run->totalLivesRemaining);

    Pose2 pose = LevelMap::PoseOf(*car->transform());
    DriveCommand command = tracker_.Update(pose, physics->speed());

    if (tracker_.progress() > bestProgress_ + kProgressStep) {
        bestProgress_ = tracker_.progress();
        lastGain_ = now;
    }
    if (tracker_.finished()) {
        // the spot judges in its own Update; a plan that ended outside its tolerance is planned again
        if (endedAt_ < 0.0f) endedAt_ = now;
        if (now - endedAt_ > settings.settleSeconds) {
            Log::Info("Autopilot: planning again (the plan ended outside the spot's tolerance)");
            Replan(false);
        }
        Give(command);
        return;
    }

    switch (TrafficAhead(pose, command.reverse)) {
    case Traffic::wait:
        if (!waiting_) Log::Info("Autopilot: waiting for a moving car to pass");
        waiting_ = true;
        lastGain_ = now; // waiting is not being stuck
        standingSince_ = -1.0f;
        command.throttle = 0.0f;
        command.brake = 1.0f;
        Give(command);
        return;
    case Traffic::standing:
        waiting_ = false;
        if (standingSince_ < 0.0f) standingSince_ = now;
        if (now - standingSince_ > settings.trafficStandSeconds) {
            if (Replan(true)) Give(tracker_.Update(pose, physics->speed()));
            return;
        }
        lastGain_ = now;
        command.throttle = 0.0f;
        command.brake = 1.0f;
        Give(command);
        return;
    case Traffic::clear:
        standingSince_ = -1.0f;
        waiting_ = false;
        break;
    }

    if (tracker_.strayed() || now - lastGain_ > settings.stuckSeconds) {
        Log::Info(std::string("Autopilot: planning again (") + (tracker_.strayed() ? "strayed" : "stuck") +
                  ")");
        if (!Replan(false)) return;
        command = tracker_.Update(pose, physics->speed());
    }
    Give(command);
}
