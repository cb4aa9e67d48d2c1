// Drives the active player car of the running gameplay scene into its spot: it maps the level, plans
// a path and follows it every frame through the driving controls' values, waits for moving cars,
// and plans again when the car strays or gets stuck.
#pragma once

#include "devtools/autopilot/LevelMap.h"
#include "devtools/autopilot/PathTracker.h"
#include "devtools/autopilot/Planner.h"

#include "platform/engine/Behaviour.h"

#include <optional>
#include <string>
#include <vector>

struct AutopilotSettings {
    AutopilotSettings() { planner.margin = 0.25f; }

    LevelMapSettings map;
    PlannerSettings planner;
    TrackerSettings tracker;
    float stuckSeconds = 2.0f;        // without progress along the plan this long, it plans again
    float settleSeconds = 1.0f;       // at the plan's end without a park this long, it plans again
    int maxPlans = 10;                // then it gives up
    float trafficLookahead = 6.0f;    // metres of the plan ahead watched for moving cars
    float trafficClearance = 1.5f;    // metres beside the path a moving car must keep to be passed
    float trafficStandSeconds = 2.0f; // a car that stands in the way this long is planned round
    float trafficForesight = 2.5f;    // seconds ahead a moving car's course is watched
};

struct AutopilotReport {
    bool solved = false;      // the level was completed while the autopilot drove
    bool failed = false;      // the run failed, or the autopilot gave up
    std::string failure;      // why, when failed
    float seconds = 0.0f;     // game time from the autopilot's first frame to the park
    int hurdleContacts = 0;   // lives the car lost on the way
    int plans = 0;            // plans searched, the first included
    double planMsTotal = 0.0; // wall-clock milliseconds of all plans
    double planMsWorst = 0.0; // of the slowest one
    int expansionsWorst = 0;  // the most search states one plan expanded, against its budget
};

class Autopilot : public Behaviour {
    PARKYARD_BEHAVIOUR(Autopilot)
public:
    AutopilotSettings settings;
    AutopilotReport report;

    // The pace of its drive from now on (TrackerSettings::pace), on this plan and the next.
    void SetPace(float pace);

    // Solved or failed: it drives no more.
    bool done() const { return report.solved || report.failed; }

    // After the input manager's own per-frame smoothing, so the next physics steps read these values.
    void LateUpdate() override;

    static void Describe(TypeBuilder<Autopilot>& t);

private:
    bool Replan(bool withTraffic);
    void Give(const DriveCommand& command);
    void Fail(const std::string& why);
    // Moving cars near the plan ahead of the car's front (or its rear, `reverse`), the car being at
    // `pose`: wait for them; one standing in the way: plan round it.
    enum class Traffic { clear, wait, standing };
    Traffic TrafficAhead(const Pose2& pose, bool reverse);

    std::optional<LevelMap> map_;
    std::optional<OccupancyGrid> lanes_; // the moving cars' lanes alone, when the level has any
    PathTracker tracker_;
    bool started_ = false;
    float startTime_ = 0.0f;
    int startLives_ = 0;
    float bestProgress_ = 0.0f; // on the current plan
    float lastGain_ = 0.0f;     // game time it last grew
    float endedAt_ = -1.0f;     // game time the current plan was driven to its end
    float standingSince_ = -1.0f;
    std::vector<Vector2> trafficWas_;      // the other cars' centres when last sampled
    std::vector<bool> trafficMoving_;      // and whether each moved since the sample before
    std::vector<Vector2> trafficVelocity_; // and how fast, metres per second
    float trafficSampled_ = 0.0f;          // game time of that sample
    bool waiting_ = false;                 // for a moving car
    bool warnedRule_ = false;
};
