// Hybrid A*: a search over the rear axle's position and heading whose moves are short arcs of the car's
// own steering, forwards and backwards, binned by cell and heading so each bin is expanded once. Every
// few expansions it tries to finish with an exact Reeds-Shepp curve to the goal and stops at the first
// that is clear. The heuristic is the larger of that curve's length (it knows the car cannot turn on
// the spot) and a grid distance around obstacles (it knows about walls).
#include "devtools/autopilot/Planner.h"

#include "devtools/autopilot/CarClearance.h"
#include "devtools/autopilot/GoalDistance.h"
#include "devtools/autopilot/ReedsShepp.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <chrono>
#include <cmath>
#include <functional>
#include <numbers>

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr int kHeadingBins = 72; // 5 degrees each
constexpr float kBinWidth = kTwoPi / static_cast<float>(kHeadingBins);
constexpr float kPointSpacing = 0.1f; // rear axle metres between a plan's points and between tested poses

// Costs in metres driven forwards. Reversing is slower and harder to judge; every change of
// direction stops the car; steering back and forth makes the driver's work jerky.
constexpr float kReversePenalty = 1.5f;
constexpr float kCuspPenalty = 3.0f;
constexpr float kSteerChangePenalty = 0.3f; // per full lock of change
constexpr float kSteerPenalty = 0.05f;      // per metre at full lock
constexpr float kHeuristicWeight = 2.0f;    // above 1 trades the shortest path for a much faster search
constexpr float kCrampedCost = 3.0f;        // grid distance per metre where the car's width does not fit

constexpr std::array<float, 5> kSteers{-1.0f, -0.5f, 0.0f, 0.5f, 1.0f}; // shares of full lock
constexpr int kFinishEvery = 5;       // expansions between tries of the finishing curve
constexpr float kFinishAlways = 6.0f; // metres of grid distance to the goal below which every expansion tries
constexpr int kFinishCandidates = 3;  // cheapest curves tried each time
constexpr int kClockEvery = 64;       // expansions between looks at the clock
constexpr float kCurveRange = 4.0f;   // turning radii from the goal within which the curve heuristic counts

float Wrap(float a) {
    a = std::fmod(a, kTwoPi);
    if (a < 0.0f) a += kTwoPi;
    if (a >= kTwoPi) a -= kTwoPi;
    return a;
}

float YawDifference(float a, float b) {
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}

bool Reached(const Pose2& p, const PlanGoal& goal) {
    const float dx = p.x - goal.pose.x, dz = p.z - goal.pose.z;
    return dx * dx + dz * dz <= goal.distance * goal.distance &&
           YawDifference(p.yaw, goal.pose.yaw) <= goal.yawTolerance;
}

// One move of the search: a fixed share of lock in one direction for one arc, kept as the rear axle's
// displacement after each tested step in the frame of the pose it starts from.
struct Primitive {
    float steer = 0.0f; // share of full lock, -1 … 1
    int direction = 1;  // +1 forwards, -1 backwards
    float cost = 0.0f;  // before direction and steering changes
    struct Step {
        float right, forward, turn, sinTurn, cosTurn;
    };
    std::vector<Step> steps; // the last one ends the move
};

std::vector<Primitive> Primitives(const CarShape& car, float cell) {
    const float length = 1.5f * cell * 1.41421356f;
    const int steps = static_cast<int>(std::ceil(length / kPointSpacing));
    const float lock = car.maxSteerDeg * kDegToRad;
    std::vector<Primitive> out;
    for (int direction : {1, -1})
        for (float steer : kSteers) {
            Primitive p;
            p.steer = steer;
            p.direction = direction;
            p.cost = length * ((direction < 0 ? kReversePenalty : 1.0f) + kSteerPenalty * std::fabs(steer));
            // the single-track model: curvature is the tangent of the wheel angle over the wheelbase
            const float curvature = std::tan(steer * lock) / car.wheelbase;
            for (int k = 1; k <= steps; ++k) {
                const float s = static_cast<float>(direction) * length * static_cast<float>(k) /
                                static_cast<float>(steps);
                const AxlePose e = DriveArc({}, curvature, s);
                p.steps.push_back({e.x, e.z, e.heading, std::sin(e.heading), std::cos(e.heading)});
            }
            out.push_back(std::move(p));
        }
    return out;
}

// The pose after `step` of `p` from `from`, whose heading has sine `s` and cosine `c`.
AxlePose StepFrom(const AxlePose& from, float s, float c, const Primitive::Step& step) {
    return {from.x + step.right * c + step.forward * s, from.z - step.right * s + step.forward * c,
            from.heading + step.turn};
}

// Calls visit(pose, sine, cosine, direction) for the tested poses along `path` from `from`, in order,
// until visit answers false; answers whether it got to the end. The heading's sine and cosine turn
// step by step instead of being worked out afresh at every pose.
template <class Visit>
bool WalkCurve(const ReedsShepp& rs, const AxlePose& from, const ReedsSheppPath& path, Visit&& visit) {
    AxlePose start = from;
    for (int i = 0; i < path.count; ++i) {
        const float piece = path.length[static_cast<size_t>(i)];
        const int direction = piece < 0.0f ? -1 : 1;
        const float curvature = static_cast<float>(path.turn[static_cast<size_t>(i)]) / rs.radius();
        const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(piece) / kPointSpacing)));
        const float step = piece / static_cast<float>(n);
        const float s0 = std::sin(start.heading), c0 = std::cos(start.heading);
        const float sd = std::sin(curvature * step), cd = std::cos(curvature * step);
        float s = s0, c = c0;
        AxlePose p = start;
        for (int k = 1; k <= n; ++k) {
            const float driven = step * static_cast<float>(k);
            if (curvature == 0.0f) {
                p = {start.x + driven * s0, start.z + driven * c0, start.heading};
            } else {
                const float sn = s * cd + c * sd, cn = c * cd - s * sd;
                s = sn;
                c = cn;
                p = {start.x + (c0 - c) / curvature, start.z + (s - s0) / curvature,
                     start.heading + curvature * driven};
            }
            if (!visit(p, s, c, direction)) return false;
        }
        start = p;
    }
    return true;
}

float CurveCost(const ReedsSheppPath& path, int direction) {
    float cost = 0.0f;
    for (int i = 0; i < path.count; ++i) {
        const float piece = path.length[static_cast<size_t>(i)];
        const int d = piece < 0.0f ? -1 : 1;
        cost += std::fabs(piece) * (d < 0 ? kReversePenalty : 1.0f);
        if (direction != 0 && d != direction) cost += kCuspPenalty;
        direction = d;
    }
    return cost;
}

struct Node {
    AxlePose pose;      // heading kept in [0, 2 pi)
    float g = 0.0f;     // cost from the start
    int parent = -1;    // index into the node list
    int primitive = -1; // the move from the parent; -1 for the start
    int direction = 0;  // of the move that led here; 0 at the start
    float steer = 0.0f; // of the move that led here
};

// The best node found so far in one (cell, heading bin), chained per cell.
struct Slot {
    int node = -1;
    int next = -1;
    float g = 0.0f;
    float h = 0.0f; // the heuristic of the first pose seen here, kept for every later one
    int bin = 0;
    bool closed = false;
};

class Search {
public:
    // The search ends within `goal`'s tolerances; its finishing curves aim at `aim`, a clear pose
    // inside them.
    Search(const CarShape& car, const OccupancyGrid& inflated, const CarClearance& clearance,
           const AxlePose& start, const PlanGoal& goal, const Pose2& aim, GoalDistance& distance,
           float timeLimitMs, int maxExpansions, std::chrono::steady_clock::time_point began)
        : car_(car), grid_(inflated), clearance_(clearance), goal_(goal), goalAxle_(AxleOf(car, aim)),
          distance_(distance), rs_(car.wheelbase / std::tan(car.maxSteerDeg * kDegToRad)),
          primitives_(Primitives(car, inflated.cell())), curveRange_(kCurveRange * rs_.radius()),
          timeLimitMs_(timeLimitMs), maxExpansions_(maxExpansions), began_(began) {
        goalAxle_.heading = Wrap(goalAxle_.heading);
        cellHead_.assign(static_cast<size_t>(grid_.columns()) * static_cast<size_t>(grid_.rows()), -1);
        nodes_.reserve(1 << 14);
        slots_.reserve(1 << 14);
        open_.reserve(1 << 14);
        AxlePose s = start;
        s.heading = Wrap(s.heading);
        Node first;
        first.pose = s;
        Offer(first);
    }

    // Runs to a finish; fills `plan` with the motions found or the reason there are none.
    void Run(Plan& plan) {
        int expansions = 0;
        while (!open_.empty()) {
            std::pop_heap(open_.begin(), open_.end(), std::greater<>());
            const int slotIndex = open_.back().second;
            open_.pop_back();
            Slot& slot = slots_[static_cast<size_t>(slotIndex)];
            if (slot.closed) continue;
            slot.closed = true;
            const int current = slot.node;
            const Node node = nodes_[static_cast<size_t>(current)];

            plan.expansions = ++expansions;
            if (expansions % kClockEvery == 0 && ElapsedMs() > timeLimitMs_) {
                plan.failure = "time limit";
                return;
            }
            if (maxExpansions_ > 0 && expansions > maxExpansions_) {
                plan.failure = "expansion limit";
                return;
            }
            if (Reached(OriginOf(car_, node.pose), goal_)) {
                Emit(current, nullptr, plan);
                return;
            }
            const float toGoal = GridDistanceAt(node.pose);
            if (toGoal < kFinishAlways || expansions % kFinishEvery == 0) {
                ReedsSheppPath finish;
                if (TryFinish(node, finish)) {
                    Emit(current, &finish, plan);
                    return;
                }
            }
            Expand(current, node);
        }
        plan.failure = "no path";
    }

private:
    double ElapsedMs() const {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began_).count();
    }

    bool CellOf(const AxlePose& p, int& column, int& row) const {
        const float fx = (p.x - grid_.minX()) / grid_.cell(), fz = (p.z - grid_.minZ()) / grid_.cell();
        if (!(fx >= 0.0f && fz >= 0.0f && fx < static_cast<float>(grid_.columns()) &&
              fz < static_cast<float>(grid_.rows())))
            return false;
        column = static_cast<int>(fx);
        row = static_cast<int>(fz);
        return true;
    }

    float GridDistanceAt(const AxlePose& p) {
        int column, row;
        return CellOf(p, column, row) ? distance_.At(column, row) : GoalDistance::kUnreachable;
    }

    float Heuristic(const AxlePose& p) {
        const float grid = GridDistanceAt(p);
        // Far from the goal the curve is little longer than the straight line, which the grid
        // distance already beats; the curve only matters where turning to the goal's heading does.
        const float dx = p.x - goalAxle_.x, dz = p.z - goalAxle_.z;
        if (dx * dx + dz * dz > curveRange_ * curveRange_) return grid;
        return std::max(grid, rs_.ShortestLength(p, goalAxle_));
    }

    // Adds `node` to its bin unless the bin already holds a cheaper one or cannot reach the goal.
    void Offer(const Node& node) {
        int column, row;
        if (!CellOf(node.pose, column, row)) return;
        const size_t cell =
            static_cast<size_t>(row) * static_cast<size_t>(grid_.columns()) + static_cast<size_t>(column);
        const int bin = std::min(kHeadingBins - 1, static_cast<int>(node.pose.heading / kBinWidth));
        int s = cellHead_[cell];
        while (s >= 0 && slots_[static_cast<size_t>(s)].bin != bin)
            s = slots_[static_cast<size_t>(s)].next;
        if (s >= 0) {
            const Slot& slot = slots_[static_cast<size_t>(s)];
            if (slot.closed || slot.g <= node.g) return;
        } else {
            // The heuristic is worked out once per bin: the curve's length costs more than the
            // rest of an expansion, and poses in one bin differ by less than a cell and a bin.
            s = static_cast<int>(slots_.size());
            Slot fresh;
            fresh.bin = bin;
            fresh.next = cellHead_[cell];
            fresh.h = Heuristic(node.pose);
            fresh.closed = fresh.h == GoalDistance::kUnreachable; // a dead end, remembered as one
            cellHead_[cell] = s;
            slots_.push_back(fresh);
            if (fresh.closed) return;
        }
        Slot& slot = slots_[static_cast<size_t>(s)];
        slot.g = node.g;
        slot.node = static_cast<int>(nodes_.size());
        nodes_.push_back(node);
        open_.emplace_back(node.g + kHeuristicWeight * slot.h, s);
        std::push_heap(open_.begin(), open_.end(), std::greater<>());
    }

    bool BinClosed(const AxlePose& p) const {
        int column, row;
        if (!CellOf(p, column, row)) return true;
        const size_t cell =
            static_cast<size_t>(row) * static_cast<size_t>(grid_.columns()) + static_cast<size_t>(column);
        const int bin = std::min(kHeadingBins - 1, static_cast<int>(Wrap(p.heading) / kBinWidth));
        for (int s = cellHead_[cell]; s >= 0; s = slots_[static_cast<size_t>(s)].next)
            if (slots_[static_cast<size_t>(s)].bin == bin) return slots_[static_cast<size_t>(s)].closed;
        return false;
    }

    void Expand(int current, const Node& node) {
        const float s = std::sin(node.pose.heading), c = std::cos(node.pose.heading);
        for (size_t i = 0; i < primitives_.size(); ++i) {
            const Primitive& m = primitives_[i];
            AxlePose end = StepFrom(node.pose, s, c, m.steps.back());
            if (BinClosed(end)) continue;
            Node next;
            next.g = node.g + m.cost + kSteerChangePenalty * std::fabs(m.steer - node.steer) +
                     (node.direction != 0 && node.direction != m.direction ? kCuspPenalty : 0.0f);
            bool clear = true;
            for (const Primitive::Step& step : m.steps) {
                const AxlePose p = StepFrom(node.pose, s, c, step);
                if (!clearance_.AxleFree(p.x, p.z, s * step.cosTurn + c * step.sinTurn,
                                         c * step.cosTurn - s * step.sinTurn)) {
                    clear = false;
                    break;
                }
            }
            if (!clear) continue;
            end.heading = Wrap(end.heading);
            next.pose = end;
            next.parent = current;
            next.primitive = static_cast<int>(i);
            next.direction = m.direction;
            next.steer = m.steer;
            Offer(next);
        }
    }

    bool TryFinish(const Node& node, ReedsSheppPath& out) {
        candidates_.clear();
        rs_.Candidates(node.pose, goalAxle_, candidates_);
        order_.clear();
        for (const ReedsSheppPath& path : candidates_)
            order_.emplace_back(CurveCost(path, node.direction), &path);
        const size_t tries = std::min(order_.size(), static_cast<size_t>(kFinishCandidates));
        std::partial_sort(order_.begin(), order_.begin() + static_cast<std::ptrdiff_t>(tries), order_.end(),
                          [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < tries; ++i) {
            const ReedsSheppPath& path = *order_[i].second;
            curve_.clear();
            WalkCurve(rs_, node.pose, path, [&](const AxlePose& p, float s, float c, int) {
                curve_.push_back({p.x, p.z, s, c});
                return true;
            });
            if (CurveClear()) {
                out = path;
                return true;
            }
        }
        return false;
    }

    // Whether every pose of curve_ is clear. Most curves that fail meet an obstacle over a stretch,
    // so poses are tested coarse to fine: every 16th, then the ones between, and so on.
    bool CurveClear() const {
        const size_t n = curve_.size();
        for (size_t stride = 16; stride >= 1; stride /= 2)
            for (size_t k = stride == 16 ? 0 : stride; k < n; k += stride == 16 ? 16 : stride * 2) {
                const CurvePose& p = curve_[k];
                if (!clearance_.AxleFree(p.x, p.z, p.s, p.c)) return false;
            }
        return true;
    }

    // The plan through the nodes to `last`, then along `finish` when there is one.
    void Emit(int last, const ReedsSheppPath* finish, Plan& plan) {
        std::vector<int> chain;
        for (int n = last; n >= 0; n = nodes_[static_cast<size_t>(n)].parent)
            chain.push_back(n);
        std::reverse(chain.begin(), chain.end());
        // poses in order with the direction of the move that reaches each
        std::vector<std::pair<AxlePose, int>> poses{{nodes_[static_cast<size_t>(chain[0])].pose, 0}};
        for (size_t i = 1; i < chain.size(); ++i) {
            const Node& n = nodes_[static_cast<size_t>(chain[i])];
            const Node& from = nodes_[static_cast<size_t>(n.parent)];
            const Primitive& m = primitives_[static_cast<size_t>(n.primitive)];
            const float s = std::sin(from.pose.heading), c = std::cos(from.pose.heading);
            for (const Primitive::Step& step : m.steps)
                poses.emplace_back(StepFrom(from.pose, s, c, step), m.direction);
        }
        if (finish)
            WalkCurve(rs_, poses.back().first, *finish, [&](const AxlePose& p, float, float, int direction) {
                poses.emplace_back(p, direction);
                return true;
            });
        plan.points.clear();
        plan.points.reserve(poses.size());
        for (size_t i = 0; i < poses.size(); ++i) {
            PathPoint point;
            point.pose = OriginOf(car_, poses[i].first);
            // the direction of the move from this point on; the last point keeps the one it arrived by
            const int direction = i + 1 < poses.size() ? poses[i + 1].second : poses[i].second;
            point.reverse = direction < 0;
            if (i > 0) {
                const Pose2& before = plan.points.back().pose;
                plan.length += std::hypot(point.pose.x - before.x, point.pose.z - before.z);
                if (plan.points.back().reverse != point.reverse && i + 1 < poses.size()) ++plan.cusps;
            }
            plan.points.push_back(point);
        }
        plan.found = true;
    }

    const CarShape& car_;
    const OccupancyGrid& grid_;
    const CarClearance& clearance_;
    const PlanGoal& goal_;
    AxlePose goalAxle_;
    GoalDistance& distance_;
    ReedsShepp rs_;
    std::vector<Primitive> primitives_;
    float curveRange_; // metres from the goal within which the heuristic asks for the curve's length
    float timeLimitMs_;
    int maxExpansions_;
    std::chrono::steady_clock::time_point began_;

    std::vector<Node> nodes_;
    std::vector<Slot> slots_;
    std::vector<int> cellHead_;               // first slot per cell, -1 for none
    std::vector<std::pair<float, int>> open_; // min-heap of (g + weighted heuristic, slot)
    std::vector<ReedsSheppPath> candidates_;
    std::vector<std::pair<float, const ReedsSheppPath*>> order_;
    struct CurvePose {
        float x, z, s, c;
    };
    std::vector<CurvePose> curve_;
};

// The clear pose within the goal's tolerances nearest its own pose (itself when clear): a spot whose
// middle leaves a hair too little room at one end is still a spot the car can stand in.
bool FreeGoalPose(const CarClearance& clearance, const PlanGoal& goal, Pose2& out) {
    if (clearance.OriginFree(goal.pose)) {
        out = goal.pose;
        return true;
    }
    // keep inside the tolerances by a little, so the driver's own error still lands within them
    const float reach = goal.distance * 0.8f, turn = goal.yawTolerance * 0.8f, step = 0.05f;
    struct Offset {
        float right, forward, yaw, rank;
    };
    std::vector<Offset> offsets;
    const int n = static_cast<int>(reach / step), m = static_cast<int>(turn);
    for (int i = -n; i <= n; ++i)
        for (int j = -n; j <= n; ++j)
            for (int k = -m; k <= m; ++k) {
                const float right = static_cast<float>(i) * step, forward = static_cast<float>(j) * step;
                const float d = std::hypot(right, forward);
                if (d > reach) continue;
                offsets.push_back({right, forward, static_cast<float>(k),
                                   d / goal.distance + std::fabs(static_cast<float>(k)) /
                                                           std::max(goal.yawTolerance, 1e-3f)});
            }
    std::sort(offsets.begin(), offsets.end(),
              [](const Offset& a, const Offset& b) { return a.rank < b.rank; });
    const float h = goal.pose.yaw * kDegToRad, s = std::sin(h), c = std::cos(h);
    for (const Offset& o : offsets) {
        const Pose2 p{goal.pose.x + o.right * c + o.forward * s, goal.pose.z - o.right * s + o.forward * c,
                      goal.pose.yaw + o.yaw};
        if (clearance.OriginFree(p)) {
            out = p;
            return true;
        }
    }
    return false;
}

} // namespace

Planner::Planner(const CarShape& car, PlannerSettings settings) : car_(car), settings_(settings) {
    assert(car.wheelbase > 0.0f && car.maxSteerDeg > 0.0f && car.maxSteerDeg < 90.0f &&
           car.halfWidth > 0.0f && "a car needs a wheelbase, a steering lock below 90 degrees and a width");
}

Plan Planner::Find(const OccupancyGrid& obstacles, const Pose2& start, const PlanGoal& goal) const {
    const auto began = std::chrono::steady_clock::now();
    Plan plan;
    auto finish = [&]() -> Plan {
        plan.planMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
        return plan;
    };
    const OccupancyGrid inflated = InflatedMap(obstacles);
    const CarClearance clearance(inflated, car_);
    if (!clearance.OriginFree(start)) {
        plan.failure = "start blocked";
        return finish();
    }
    PlanGoal target = goal;
    if (!FreeGoalPose(clearance, goal, target.pose)) {
        plan.failure = "goal blocked";
        return finish();
    }
    if (Reached(start, goal)) {
        plan.found = true;
        plan.points.push_back({start, false});
        return finish();
    }
    // The grid distance runs over a map inflated as far as the car's body surely reaches round its
    // rear axle, less a cell's diagonal for where the axle sits in its cell: every clear pose then
    // has its axle in a free cell of it. Neighbouring tested poses are less than a cell apart, so a
    // start that this grid search cannot join to the goal has no path at all. Where the car's
    // half-width and margin do not fit round the axle, the car can stand (nose to a kerb) but hardly
    // drive, so steps there cost more: the search is not drawn into gaps narrower than the car.
    const float aroundAxle = std::min(
        {car_.halfWidth, car_.rearLength + car_.rearAxleOffset, car_.frontLength - car_.rearAxleOffset});
    const float cell = inflated.cell();
    const OccupancyGrid passable =
        obstacles.Inflated(std::max(0.0f, settings_.margin + aroundAxle - cell * 1.42f));
    const OccupancyGrid cramped = obstacles.Inflated(car_.halfWidth + settings_.margin);
    const AxlePose goalAxle = AxleOf(car_, target.pose), startAxle = AxleOf(car_, start);
    GoalDistance distance(passable, static_cast<int>((goalAxle.x - inflated.minX()) / cell),
                          static_cast<int>((goalAxle.z - inflated.minZ()) / cell), &cramped, kCrampedCost);
    if (distance.At(static_cast<int>((startAxle.x - inflated.minX()) / cell),
                    static_cast<int>((startAxle.z - inflated.minZ()) / cell)) == GoalDistance::kUnreachable) {
        plan.failure = "no path";
        return finish();
    }
    Search search(car_, inflated, clearance, startAxle, goal, target.pose, distance, settings_.timeLimitMs,
                  settings_.maxExpansions, began);
    search.Run(plan);
    return finish();
}

OccupancyGrid Planner::InflatedMap(const OccupancyGrid& obstacles) const {
    return obstacles.Inflated(settings_.margin);
}

bool Planner::PoseFree(const OccupancyGrid& inflated, const Pose2& pose) const {
    const AxlePose a = AxleOf(car_, pose);
    return ForEachCarRow(inflated, car_, a.x, a.z, std::sin(a.heading), std::cos(a.heading),
                         [&](int row, int first, int last) {
                             for (int column = first; column <= last; ++column)
                                 if (inflated.BlockedCell(column, row)) return false;
                             return true;
                         });
}
