// Planning time over every shipped level in every mode the autopilot drives: beginner forwards,
// expert forwards and expert in reverse, each from the level's start to its spot, for the garage's
// first car. The yards are rasterised here straight from the level files (the colliders' footprints
// as the yard builder makes them), one grid per level. Then the whole level check, timed.
#include "core/LevelLayout.h"
#include "scenes/PlayerCarBuilder.h"
#include "tools/autopilot/Planner.h"

#include "platform/render/CarModel.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr float kCell = 0.2f;

Footprint Rect(float x, float z, float yaw, float width, float length) {
    Footprint f;
    f.centre = {x, z, yaw};
    f.halfWidth = width * 0.5f;
    f.halfLength = length * 0.5f;
    return f;
}

// What a car, an obstacle or a prop stops on the ground, by the yard builder's sizes.
OccupancyGrid YardGrid(const LevelLayout& level) {
    const float hx = level.groundSize.x * 0.5f, hz = level.groundSize.y * 0.5f;
    // the yard's edge stands just outside the ground, and outside the grid counts as blocked
    OccupancyGrid grid(-hx, -hz, hx, hz, kCell);
    for (const ObstacleLayout& o : level.obstacles) {
        const GroundPose& p = o.pose;
        if (o.kind == ObstacleKind::gate) {
            // the car passes under the beam between the two posts
            const float post = 0.4f, off = o.size.x * 0.5f + post * 0.5f;
            const float r = p.yaw * 3.14159265f / 180.0f, cx = std::cos(r), cz = -std::sin(r);
            for (float side : {-1.0f, 1.0f})
                grid.AddFootprint(
                    Rect(p.position.x + side * off * cx, p.position.z + side * off * cz, p.yaw, post, post));
            continue;
        }
        grid.AddFootprint(Rect(p.position.x, p.position.z, p.yaw, o.size.x, o.size.z));
    }
    const CarLook parked;
    for (const ParkedCarLayout& c : level.parkedCars)
        grid.AddFootprint(
            Rect(c.pose.position.x, c.pose.position.z, c.pose.yaw, parked.width, parked.length));
    for (const PropLayout& prop : level.props) {
        const GroundPose& p = prop.pose;
        const Vector2 size = prop.kind == PropKind::tree   ? Vector2{0.5f, 0.5f}
                             : prop.kind == PropKind::lamp ? Vector2{0.3f, 0.3f}
                                                           : Vector2{1.4f, 1.0f};
        grid.AddFootprint(Rect(p.position.x, p.position.z, p.yaw, size.x, size.y));
    }
    return grid;
}

CarShape ShapeOf(const PlayerCarDesign& design) {
    CarShape car;
    car.wheelbase = design.look.wheelBase;
    car.rearAxleOffset = -design.look.wheelBase * 0.5f; // the origin sits midway between the axles
    car.frontLength = design.look.length * 0.5f;
    car.rearLength = design.look.length * 0.5f;
    car.halfWidth = design.look.width * 0.5f;
    car.maxSteerDeg = design.tuning.maxSteerAngle;
    return car;
}

struct Run {
    std::string name;
    Plan plan;
    std::string note; // for a goal the planner finds blocked: how much margin the spot leaves
};

// The largest clearance, in steps of a centimetre, that the car at `goal` keeps in `grid`.
std::string MarginLeft(const CarShape& car, const OccupancyGrid& grid, const Pose2& goal) {
    for (int cm = 15; cm >= -100; --cm) {
        const float margin = static_cast<float>(cm) * 0.01f;
        const Planner probe(car, {margin, 0.0f});
        if (probe.PoseFree(grid.Inflated(car.halfWidth + margin), goal)) {
            char text[96];
            std::snprintf(text, sizeof text, "the spot is clear with a margin of %.2f m", margin);
            return text;
        }
    }
    return "the spot is not clear even a metre inside its neighbours";
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0.0 : n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

} // namespace

int main() {
    const Planner planner(ShapeOf(PlayerCarBuilder::Spec(0)));
    struct Mode {
        const char* name;
        bool expert, reverse;
    };
    const Mode modes[] = {{"beginner", false, false}, {"expert", true, false}, {"reverse", true, true}};
    std::vector<Run> runs;
    for (const Mode& mode : modes)
        for (int n = 1; n <= 20; ++n) {
            const std::string path =
                std::string(PARKYARD_ASSETS_DIR) + "/" + LevelLayout::PathOf(mode.expert, n);
            std::ifstream in(path);
            std::stringstream text;
            text << in.rdbuf();
            std::string error;
            const std::optional<LevelLayout> level = LevelLayout::Parse(text.str(), path, &error);
            if (!level) {
                std::printf("%s: %s\n", path.c_str(), error.c_str());
                return 1;
            }
            const float turn = mode.reverse ? 180.0f : 0.0f;
            const Pose2 start{level->start.position.x, level->start.position.z, level->start.yaw + turn};
            PlanGoal goal;
            goal.pose = {level->spot.pose.position.x, level->spot.pose.position.z,
                         level->spot.pose.yaw + turn};
            const OccupancyGrid grid = YardGrid(*level);
            char name[64];
            std::snprintf(name, sizeof name, "%s %02d", mode.name, n);
            Run run{name, planner.Find(grid, start, goal), ""};
            if (run.plan.failure == "goal blocked") run.note = MarginLeft(planner.car(), grid, goal.pose);
            runs.push_back(run);
        }
    std::vector<double> ms;
    std::printf("%-12s %-6s %9s %8s %6s %10s  %s\n", "level", "found", "ms", "length", "cusps", "expanded",
                "why not");
    for (const Run& r : runs) {
        ms.push_back(r.plan.planMs);
        std::printf("%-12s %-6s %9.1f %8.1f %6d %10d  %s\n", r.name.c_str(), r.plan.found ? "yes" : "no",
                    r.plan.planMs, r.plan.length, r.plan.cusps, r.plan.expansions,
                    (r.plan.failure + (r.note.empty() ? "" : ": " + r.note)).c_str());
    }
    std::printf("BENCH autopilot.plan_ms_median %.1f ms goal <= 50\n", Median(ms));
    std::printf("BENCH autopilot.plan_ms_worst %.1f ms goal <= 500\n",
                *std::max_element(ms.begin(), ms.end()));

    // The whole level check, every level and mode driven in the game on two cores, as CI would run it.
    const auto began = std::chrono::steady_clock::now();
    const int status = std::system("'" PARKYARD_LEVELCHECK "' --jobs 2 > /dev/null 2>&1");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    if (status != 0) std::printf("levelcheck did not pass every run (status %d)\n", status);
    std::printf("BENCH autopilot.levelcheck_s %.1f s goal <= 180\n", seconds);
    return 0;
}
