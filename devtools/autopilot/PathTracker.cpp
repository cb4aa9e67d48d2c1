// Path following about the rear axle, which works the same both ways: the rear axle of a car moves
// like a wheel that steers by curvature alone, whichever way it rolls. Speed follows a profile of the
// stops and turns still to come.
#include "devtools/autopilot/PathTracker.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;
constexpr float kStopped = 0.05f;    // metres per second: a stop is held once slower than this
constexpr float kWrongWay = 0.2f;    // metres per second the wrong way that the brake takes out first
constexpr float kSearchAhead = 8.0f; // metres of path searched for the nearest point each frame
constexpr float kTinySegment = 0.02f;

float WrapDeg(float a) {
    a = std::fmod(a + 180.0f, 360.0f);
    if (a < 0.0f) a += 360.0f;
    return a - 180.0f;
}
} // namespace

float PaceWithin(float pace) {
    return std::isnan(pace) ? 1.0f : std::clamp(pace, TrackerSettings::kMinPace, 1.0f);
}

float CurvatureForSteer(float steerInput, const SteeringGeometry& g) {
    float inner = std::clamp(steerInput, -1.0f, 1.0f) * g.maxInnerSteerDeg * kDeg;
    if (std::fabs(inner) < 1e-5f || g.wheelbase <= 0.0f) return 0.0f;
    // the inner wheel's circle, out to the middle of the rear axle
    float radius = g.wheelbase / std::tan(std::fabs(inner)) + 0.5f * g.track;
    return std::copysign(1.0f / radius, inner);
}

float SteerForCurvature(float curvature, const SteeringGeometry& g) {
    if (std::fabs(curvature) < 1e-6f || g.maxInnerSteerDeg <= 0.0f) return 0.0f;
    float innerRadius = 1.0f / std::fabs(curvature) - 0.5f * g.track;
    if (innerRadius <= 0.0f) return std::copysign(1.0f, curvature);
    float inner = std::atan(g.wheelbase / innerRadius) / kDeg;
    return std::copysign(std::min(inner / g.maxInnerSteerDeg, 1.0f), curvature);
}

float EffectiveLockDeg(const SteeringGeometry& g) {
    return std::atan(g.wheelbase * CurvatureForSteer(1.0f, g)) / kDeg;
}

PathTracker::PathTracker(const std::vector<PathPoint>& points, const SteeringGeometry& steering,
                         float rearAxleOffset, TrackerSettings settings)
    : points_(points), steering_(steering), rearAxleOffset_(rearAxleOffset), settings_(settings) {
    settings_.pace = PaceWithin(settings_.pace);
    axle_.reserve(points_.size());
    for (const PathPoint& p : points_) {
        float yaw = p.pose.yaw * kDeg;
        Point a{p.pose.x + std::sin(yaw) * rearAxleOffset,
                p.pose.z + std::cos(yaw) * rearAxleOffset,
                p.pose.yaw,
                0.0f,
                0.0f,
                0.0f};
        if (!axle_.empty()) a.s = axle_.back().s + std::hypot(a.x - axle_.back().x, a.z - axle_.back().z);
        axle_.push_back(a);
    }
    const int n = static_cast<int>(axle_.size());
    for (int i = 1; i + 1 < n; ++i) {
        float ds = axle_[i + 1].s - axle_[i - 1].s;
        float turn = WrapDeg(axle_[i + 1].yaw - axle_[i - 1].yaw) * kDeg;
        axle_[i].signedCurvature = ds > 1e-4f ? turn / ds : 0.0f;
        axle_[i].curvature = std::fabs(axle_[i].signedCurvature);
    }
    // stretches of one direction; the point where the direction changes ends one and starts the next
    for (int first = 0; first + 1 < n;) {
        bool reverse = points_[first].reverse;
        int last = first + 1;
        while (last + 1 < n && points_[last].reverse == reverse)
            ++last;
        if (axle_[last].s - axle_[first].s > kTinySegment) segments_.push_back({first, last, reverse});
        first = last;
    }
    if (!segments_.empty())
        nearest_ = segments_.front().first;
    else
        finished_ = true;
}

float PathTracker::length() const {
    return axle_.empty() ? 0.0f : axle_.back().s;
}

float PathTracker::TargetSpeed(const Segment& seg, float along) const {
    const TrackerSettings& t = settings_;
    float cruise = (seg.reverse ? t.reverseSpeed : t.forwardSpeed) * t.pace;
    float remaining = axle_[seg.last].s - along;
    float v = std::min(
        cruise,
        std::max(t.creepSpeed, std::sqrt(2.0f * t.stopDecel * std::max(0.0f, remaining - t.stopTolerance))));
    // every turn ahead within braking reach caps the speed now
    float reach = cruise * cruise / (2.0f * t.stopDecel) + 1.0f;
    for (int i = nearest_; i <= seg.last; ++i) {
        float d = axle_[i].s - along;
        if (d > reach) break;
        if (axle_[i].curvature < 1e-3f) continue;
        float atTurn = std::sqrt(t.lateralAccel / axle_[i].curvature) * t.pace;
        v = std::min(
            v, std::max(t.creepSpeed, std::sqrt(atTurn * atTurn + 2.0f * t.stopDecel * std::max(0.0f, d))));
    }
    return v;
}

DriveCommand PathTracker::Update(const Pose2& pose, float speed) {
    DriveCommand cmd;
    cmd.brake = 1.0f;
    if (finished_ || segments_.empty()) {
        cmd.reverse = !segments_.empty() && segments_.back().reverse;
        return cmd;
    }
    const Segment& seg = segments_[static_cast<size_t>(segment_)];
    cmd.reverse = seg.reverse;
    const float sign = seg.reverse ? -1.0f : 1.0f;
    const float yaw = pose.yaw * kDeg;
    const float fx = std::sin(yaw), fz = std::cos(yaw);
    const float rx = pose.x + fx * rearAxleOffset_, rz = pose.z + fz * rearAxleOffset_;

    // the nearest point, never behind the last one found
    float best = 1e30f;
    int bestIndex = nearest_;
    for (int i = nearest_; i <= seg.last && axle_[i].s - axle_[nearest_].s <= kSearchAhead; ++i) {
        float d = std::hypot(axle_[i].x - rx, axle_[i].z - rz);
        if (d < best) best = d, bestIndex = i;
    }
    nearest_ = bestIndex;
    // the projection on the edge beside it; past the stop it runs on along the last edge
    int a = std::min(bestIndex, seg.last - 1), b = a + 1;
    float ex = axle_[b].x - axle_[a].x, ez = axle_[b].z - axle_[a].z;
    float edge = std::max(std::hypot(ex, ez), 1e-6f);
    ex /= edge, ez /= edge;
    float t = (rx - axle_[a].x) * ex + (rz - axle_[a].z) * ez;
    if (b < seg.last) t = std::clamp(t, 0.0f, edge);
    float along = axle_[a].s + t;
    stray_ = std::fabs((rx - axle_[a].x) * ez - (rz - axle_[a].z) * ex);
    progress_ = along;
    float remaining = axle_[seg.last].s - along;

    if (remaining <= settings_.stopTolerance) {
        // at the stop: brake until still, then the next stretch (the gear changes with it)
        if (std::fabs(speed) < kStopped) {
            if (segment_ + 1 < static_cast<int>(segments_.size())) {
                ++segment_;
                nearest_ = segments_[static_cast<size_t>(segment_)].first;
                cmd.reverse = segments_[static_cast<size_t>(segment_)].reverse;
            } else {
                finished_ = true;
            }
        }
        return cmd;
    }

    // Path following about the rear axle in the frame of travel: the path's own curvature, a little
    // ahead, plus corrections for the distance off the path and the heading off its direction, tuned
    // as a critically damped return over a few metres.
    float headingError = 0.0f, offLeft = 0.0f, pathCurvature = 0.0f;
    {
        float px = axle_[a].x + ex * t, pz = axle_[a].z + ez * t;
        float pathYaw =
            axle_[a].yaw + WrapDeg(axle_[b].yaw - axle_[a].yaw) * std::clamp(t / edge, 0.0f, 1.0f);
        float tx = std::sin(pathYaw * kDeg) * sign, tz = std::cos(pathYaw * kDeg) * sign;
        offLeft = (rx - px) * -tz + (rz - pz) * tx;
        headingError = WrapDeg(pose.yaw - pathYaw) * kDeg;
        float preview = along + settings_.preview + settings_.previewGain * std::fabs(speed);
        int i = bestIndex;
        while (i + 1 < seg.last && axle_[i].s < preview)
            ++i;
        // the ends of a stretch have no curvature of their own: take their neighbours'
        pathCurvature = axle_[std::max(i, seg.first + 1)].signedCurvature;
    }
    const float g = settings_.returnRate;
    float travelCurvature = pathCurvature + g * g * offLeft - 2.0f * g * std::sin(headingError);
    cmd.steer = SteerForCurvature(sign * travelCurvature, steering_);

    float moving = speed * sign; // along the way the stretch goes
    cmd.brake = 0.0f;
    if (moving < -kWrongWay) {
        cmd.brake = 1.0f;
        return cmd;
    }
    float error = TargetSpeed(seg, along) - moving;
    if (error > -0.2f)
        cmd.throttle = sign * std::clamp(0.1f + 0.5f * error, 0.0f, 1.0f);
    else if (error < -0.6f)
        cmd.brake = std::min(1.0f, 0.5f * -error);
    return cmd;
}

std::vector<Pose2> PathTracker::Ahead(float distance) const {
    std::vector<Pose2> out;
    if (finished_ || axle_.empty()) return out;
    float from = axle_[static_cast<size_t>(nearest_)].s;
    for (size_t i = static_cast<size_t>(nearest_); i < points_.size() && axle_[i].s - from <= distance; ++i)
        out.push_back(points_[i].pose);
    return out;
}
