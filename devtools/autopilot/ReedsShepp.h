// Shortest paths for a car that drives forwards and backwards along circles of its tightest turn and
// straight lines, with no obstacles: the planner's finishing move and its heuristic.
#pragma once

#include <array>
#include <vector>

// The pose of the point a car turns about (the middle of its rear axle). Heading in radians as the
// game's yaw: 0 faces +Z, increasing turns right, towards +X.
struct AxlePose {
    float x = 0.0f;       // metres
    float z = 0.0f;       // metres
    float heading = 0.0f; // radians
};

// The pose after driving `distance` metres (negative: backwards) along a curve of `curvature` per
// metre (positive: the heading increases, a right turn; 0: straight).
AxlePose DriveArc(const AxlePose& from, float curvature, float distance);

// A path of up to five pieces, each at full lock one way or the other, or straight.
struct ReedsSheppPath {
    std::array<signed char, 5> turn{}; // +1 heading increases (right), -1 decreases (left), 0 straight
    std::array<float, 5> length{};     // metres, negative driven backwards
    int count = 0;

    float Length() const; // metres driven, whichever direction
};

class ReedsShepp {
public:
    explicit ReedsShepp(float turningRadius);

    // Every path of the classic families from `from` to `to`; each ends at `to`. Appends to `out`.
    void Candidates(const AxlePose& from, const AxlePose& to, std::vector<ReedsSheppPath>& out) const;
    // The length of the shortest path from `from` to `to`, metres.
    float ShortestLength(const AxlePose& from, const AxlePose& to) const;
    // Where `path` from `from` has led after `distance` metres driven (0 … its length).
    AxlePose Sample(const AxlePose& from, const ReedsSheppPath& path, float distance) const;

    float radius() const { return radius_; }

private:
    float radius_;
};
