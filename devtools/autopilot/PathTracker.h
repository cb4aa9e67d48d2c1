// Follows a plan with a car: each frame it turns the car's pose and speed into steer, throttle and
// brake, slowing for turns, for each change of direction and for the end, where it stops.
#pragma once

#include "devtools/autopilot/Planner.h"

#include <vector>

// How a steer input becomes a turn: the car's front wheels steer with Ackermann geometry, the inner
// wheel taking the full angle.
struct SteeringGeometry {
    float wheelbase = 2.6f;         // metres between the axles
    float track = 1.5f;             // metres between the front wheels
    float maxInnerSteerDeg = 35.0f; // the inner front wheel's angle at full steer input, degrees
};

// The rear axle's path curvature for a steer input (-1..1), 1/metres, positive turning right.
float CurvatureForSteer(float steerInput, const SteeringGeometry& g);
// The steer input (-1..1, clamped) that drives the rear axle on a path of `curvature` 1/metres.
float SteerForCurvature(float curvature, const SteeringGeometry& g);
// The single-track lock that full steer gives, degrees.
float EffectiveLockDeg(const SteeringGeometry& g);

struct TrackerSettings {
    float forwardSpeed = 3.0f;   // cruising speed forwards, metres per second
    float reverseSpeed = 2.2f;   // cruising speed backwards, metres per second
    float creepSpeed = 0.45f;    // the last stretch before a stop, metres per second
    float lateralAccel = 1.2f;   // metres per second squared allowed in turns
    float stopDecel = 1.2f;      // planned braking into a stop, metres per second squared
    float stopTolerance = 0.06f; // a stop is reached this near its point, metres
    float returnRate = 0.6f;     // how fast an offset from the path is taken out, 1/metres
    float preview = 0.3f;        // the path's curvature is taken this far ahead, metres
    float previewGain = 0.1f;    // and further by this per metre per second of speed, seconds
    float strayLimit = 0.7f;     // cross-track error that asks for a new plan, metres
    // Share of the cruising and turning speeds driven, within kMinPace .. 1: a slower drive on the
    // same path, as the AI car's recorded drives need. The creep into a stop stays as it is.
    float pace = 1.0f;
    static constexpr float kMinPace = 0.2f;
};

// `pace` within TrackerSettings' range; a value that is not a number is 1.
float PaceWithin(float pace);

// One frame's controls. The gear follows the sign of the throttle, or `reverse` while it is 0.
struct DriveCommand {
    float steer = 0.0f;    // -1 full left .. 1 full right
    float throttle = 0.0f; // -1..1, negative drives backwards
    float brake = 0.0f;    // 0..1
    bool reverse = false;  // the direction the car should be in gear for
};

class PathTracker {
public:
    PathTracker() = default;
    // `points` are poses of the car's origin; the car steers about its rear axle, `rearAxleOffset`
    // metres along its forward from the origin (negative: behind).
    PathTracker(const std::vector<PathPoint>& points, const SteeringGeometry& steering, float rearAxleOffset,
                TrackerSettings settings = {});

    // The controls for the car at `pose` moving at `speed` (signed, metres per second, negative
    // backwards). Holds the brake once the end is reached.
    DriveCommand Update(const Pose2& pose, float speed);

    // Changes the pace from the next update on (held within TrackerSettings' range).
    void SetPace(float pace) { settings_.pace = PaceWithin(pace); }

    bool empty() const { return points_.size() < 2; }
    bool finished() const { return finished_; }
    // The car strayed beyond the settings' limit from the path.
    bool strayed() const { return stray_ > settings_.strayLimit; }
    float crossTrackError() const { return stray_; } // metres, from the last update
    float progress() const { return progress_; }     // metres along the whole path reached
    float length() const;                            // metres, the whole path
    int segment() const { return segment_; }         // index of the stretch of one direction driven now
    int segments() const { return static_cast<int>(segments_.size()); }
    // Origin poses of the path from the car's place on it to `distance` metres further on.
    std::vector<Pose2> Ahead(float distance) const;

private:
    struct Point {
        float x, z, yaw;       // rear axle, degrees
        float s;               // metres from the start
        float signedCurvature; // of the heading along the path, 1/metres, positive turning right
        float curvature;       // its magnitude
    };
    struct Segment {
        int first, last; // point indices, inclusive; `last` is the stop at its end
        bool reverse;
    };

    float TargetSpeed(const Segment& seg, float along) const;

    std::vector<PathPoint> points_;
    std::vector<Point> axle_;
    std::vector<Segment> segments_;
    SteeringGeometry steering_;
    float rearAxleOffset_ = 0.0f;
    TrackerSettings settings_;
    int segment_ = 0;
    int nearest_ = 0; // the point the car was last nearest, in the current segment
    float progress_ = 0.0f;
    float stray_ = 0.0f;
    bool finished_ = false;
};
