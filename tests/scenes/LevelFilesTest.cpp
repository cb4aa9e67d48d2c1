// The shipped level files: each one reads without an error, the level data tables come out whole,
// and every yard keeps the promises a player relies on: the car starts clear of everything, the spot
// is free, inside the yard and wide enough for the widest car, the AI race has its finish line, and
// countdowns never fall as the levels go on.
#include "core/LevelLayout.h"
#include "core/LevelsDataLoader.h"
#include "props/TrafficLoop.h"
#include "scenes/PlayerCarBuilder.h"
#include "scenes/YardKit.h"

#include "platform/engine/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/TextFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A rectangle on the ground: centre, heading and size (across, along), metres.
struct Footprint {
    // A plan view: the vector's y holds the world's z.
    Vector2 centre;
    // Degrees, turning from +z towards +x: 0 faces +z and 90 faces +x.
    float yaw = 0.0f;
    Vector2 size;
    // Names the thing in failure messages, with its index in the layout where it has one.
    std::string what;
};

// Returns the corners in order round the rectangle, which Overlap relies on to get its edges. For
// size (2, 4) at the origin with yaw 0, the loops give (-1,-2), (-1,2), (1,-2), (1,2), and the
// swap turns that into (-1,-2), (-1,2), (1,2), (1,-2).
std::array<Vector2, 4> Corners(const Footprint& f) {
    float r = f.yaw * Mathf::Deg2Rad;
    Vector2 along{std::sin(r), std::cos(r)}, across{along.y, -along.x};
    std::array<Vector2, 4> c;
    int i = 0;
    for (float a : {-1.0f, 1.0f})
        for (float b : {-1.0f, 1.0f})
            c[static_cast<size_t>(i++)] =
                f.centre + across * (a * f.size.x * 0.5f) + along * (b * f.size.y * 0.5f);
    // Unswapped, the step from the second corner to the third would be a diagonal, and Overlap
    // would test a direction that is no edge normal.
    std::swap(c[2], c[3]); // walk the corners round the rectangle
    return c;
}

// Separating axes: two rectangles overlap unless one of their edge normals parts them.
bool Overlap(const Footprint& a, const Footprint& b) {
    auto ca = Corners(a), cb = Corners(b);
    for (const auto* poly : {&ca, &cb})
        for (size_t i = 0; i < 4; ++i) {
            // The normal is not scaled to length 1. That does no harm, as both rectangles are
            // projected on the same n and only compared with each other.
            Vector2 e = (*poly)[(i + 1) % 4] - (*poly)[i], n{-e.y, e.x};
            float minA = 1e9f, maxA = -1e9f, minB = 1e9f, maxB = -1e9f;
            for (Vector2 p : ca)
                minA = std::min(minA, glm::dot(n, p)), maxA = std::max(maxA, glm::dot(n, p));
            for (Vector2 p : cb)
                minB = std::min(minB, glm::dot(n, p)), maxB = std::max(maxB, glm::dot(n, p));
            // One gap is enough to part them. For 2 m squares centred at x = 0 and x = 3, the
            // normal (-2, 0) gives -2..2 and -8..-4, so they are apart. The comparison is strict,
            // so rectangles that just touch count as overlapping.
            if (maxA < minB || maxB < minA) return false;
        }
    return true;
}

// The ground is centred on the origin, so a width of 40 allows x from -20 to 20, the edge
// included. Testing the corners is enough, because a rectangle lies wholly between them.
bool InsideGround(const Footprint& f, Vector2 ground) {
    for (Vector2 p : Corners(f))
        if (std::fabs(p.x) > ground.x * 0.5f || std::fabs(p.y) > ground.y * 0.5f) return false;
    return true;
}

// Drops the height of the pose: all checks here are made in plan view.
Footprint At(const GroundPose& pose, Vector2 size, std::string what) {
    return {{pose.position.x, pose.position.z}, pose.yaw, size, std::move(what)};
}

// Everything in a yard a car can hit, as the builder makes it.
std::vector<Footprint> Solids(const LevelLayout& l) {
    // Traffic is left out of this list, since it moves; its loop has a test of its own that uses
    // these solids.
    std::vector<Footprint> out;
    for (size_t i = 0; i < l.obstacles.size(); ++i) {
        const ObstacleLayout& o = l.obstacles[i];
        std::string what = "obstacle " + std::to_string(i);
        if (o.kind == ObstacleKind::gate) {
            // only the posts stand on the ground; the car passes under the beam
            float r = o.pose.yaw * Mathf::Deg2Rad, d = o.size.x * 0.5f + 0.2f;
            // Each post is 0.4 m square and its centre lies 0.2 m beyond the opening's edge, so
            // the inner face is flush with the opening. A gate 3 m wide has its post centres at
            // 1.7 m either side, each post covering 1.5 to 1.9 m.
            Vector2 across{std::cos(r), -std::sin(r)}, c{o.pose.position.x, o.pose.position.z};
            for (float s : {-1.0f, 1.0f})
                out.push_back({c + across * (s * d), o.pose.yaw, {0.4f, 0.4f}, what});
        } else {
            out.push_back(At(o.pose, {o.size.x, o.size.z}, what));
        }
    }
    for (size_t i = 0; i < l.barrierGates.size(); ++i) {
        // the posts stand; the arms swing up out of the way
        const BarrierGateLayout& g = l.barrierGates[i];
        // Same reckoning as for the gate above, with half of kBarrierPost added so that the full
        // width between the posts stays free.
        float r = g.pose.yaw * Mathf::Deg2Rad, d = g.width * 0.5f + YardKit::kBarrierPost * 0.5f;
        Vector2 across{std::cos(r), -std::sin(r)}, c{g.pose.position.x, g.pose.position.z};
        for (float s : {-1.0f, 1.0f})
            out.push_back({c + across * (s * d), g.pose.yaw, Vector2(YardKit::kBarrierPost),
                           "barrier gate " + std::to_string(i)});
    }
    for (size_t i = 0; i < l.parkedCars.size(); ++i)
        out.push_back(At(l.parkedCars[i].pose, {1.8f, 4.2f}, "parked car " + std::to_string(i)));
    for (size_t i = 0; i < l.props.size(); ++i) {
        const PropLayout& p = l.props[i];
        // A bush is wider than it is deep, a tree counts as 0.5 m square, and every other kind
        // falls to 0.3 m square. A new, larger kind of prop needs its own case here, or it is
        // checked as 0.3 m.
        Vector2 size = p.kind == PropKind::bush   ? Vector2(1.4f, 1.0f)
                       : p.kind == PropKind::tree ? Vector2(0.5f)
                                                  : Vector2(0.3f);
        out.push_back(At(p.pose, size, "prop " + std::to_string(i)));
    }
    return out;
}

struct CarExtent {
    float width = 0, length = 0;
};

// Takes the greatest width and the greatest length separately, possibly from two different cars,
// so the result is a box that every player car fits in.
CarExtent LargestCar() {
    CarExtent e;
    for (int i = 0; i < PlayerCarBuilder::kCarCount; ++i) {
        CarLook look = PlayerCarBuilder::Spec(i).look;
        e.width = std::max(e.width, look.width);
        e.length = std::max(e.length, look.length);
    }
    return e;
}

// Needs no engine or scene, only the data folder and an empty log. The log is cleared so that a
// "Levels:" line found by a test comes from its own load.
class LevelFiles : public ::testing::Test {
protected:
    void SetUp() override {
        DataFolder::SetPath(PARKYARD_ASSETS_DIR);
        Log::Clear();
        Log::SetEcho(false);
    }
    void TearDown() override { DataFolder::SetPath(DataFolder::DefaultPath()); }
};

} // namespace

// Parses each file directly instead of through the loader, so every bad file is reported with its
// own error. A file that can't be read ends the test, because the text is dereferenced next.
TEST_F(LevelFiles, EveryShippedFileReadsWithoutAnError) {
    for (bool expert : {false, true})
        for (int n = 0; n < LevelsDataLoader::kDefaultLevelCount; ++n) {
            std::string path = LevelLayout::PathOf(expert, n);
            std::optional<std::string> text = TextFile::Read(path);
            ASSERT_TRUE(text) << path;
            std::string error;
            EXPECT_TRUE(LevelLayout::Parse(std::move(*text), path, &error)) << error;
        }
}

TEST_F(LevelFiles, TablesHoldTheTutorialSlotAndTwentyLevelsWithTheLayoutsCountdowns) {
    LevelCatalogue c = LevelsDataLoader::Load();
    EXPECT_FALSE(Log::Contains("Levels:")) << "a shipped level file was refused";
    // Fatal, as are the expert table's size check, because the loop below indexes up to 20.
    ASSERT_EQ(c.data.allLevelsInfo.size(), 21u);
    ASSERT_EQ(c.data.allExpertLevelsInfo.size(), 21u);
    for (int target : {c.data.expertModeUnlockTarget, c.data.reverseExpertModeUnlockTarget,
                       c.data.timeTrialModeUnlockTarget, c.data.aiMultiplayerModeUnlockTarget})
        EXPECT_EQ(target, 10);
    for (size_t i = 0; i < 21; ++i) {
        EXPECT_EQ(c.data.allLevelsInfo[i].levelNumber, static_cast<int>(i));
        EXPECT_EQ(c.data.allLevelsInfo[i].targetTimeInSecs, c.beginnerLayouts[i].targetTimeInSecs);
        EXPECT_EQ(c.data.allExpertLevelsInfo[i].targetTimeInSecs, c.expertLayouts[i].targetTimeInSecs);
        // Comparison starts with level 2 against level 1; slot 0 is the tutorial, and its
        // countdown is no measure for level 1.
        if (i > 1) {
            // harder levels never get less time
            EXPECT_GE(c.expertLayouts[i].targetTimeInSecs, c.expertLayouts[i - 1].targetTimeInSecs)
                << "expert " << i;
            EXPECT_GE(c.beginnerLayouts[i].targetTimeInSecs, c.beginnerLayouts[i - 1].targetTimeInSecs)
                << "beginner " << i;
        }
    }
}

TEST_F(LevelFiles, EveryYardStartsClearAndOffersAFreeSpotTheWidestCarFits) {
    LevelCatalogue c = LevelsDataLoader::Load();
    const CarExtent car = LargestCar();
    for (bool expert : {false, true}) {
        const auto& layouts = expert ? c.expertLayouts : c.beginnerLayouts;
        // a beginner's spot leaves room to spare; an expert's is tight but fair
        const float spare = expert ? 0.7f : 1.2f;
        for (size_t n = 0; n < layouts.size(); ++n) {
            const LevelLayout& l = layouts[n];
            std::string level = (expert ? "expert " : "beginner ") + std::to_string(n) + " (" + l.title + ")";
            const SpotLayout& s = l.spot;
            // The small allowance absorbs float rounding when a width is exactly at the limit.
            // With a widest car of 1.8 m, a beginner's spot must be at least 3.0 m wide and an
            // expert's 2.5 m.
            EXPECT_GE(s.width, car.width + spare - 1e-4f) << level;
            EXPECT_GE(s.length, car.length + 0.5f) << level;
            EXPECT_FLOAT_EQ(s.allowedDeviationAngle, 10.0f) << level;
            EXPECT_FLOAT_EQ(s.allowedDeviationDistance, 1.0f) << level;

            // Shrunk by 5 cm on each side, because Overlap counts touching as a hit and a
            // neighbour may stand right at the edge of the spot.
            Footprint spot = At(s.pose, {s.width - 0.1f, s.length - 0.1f}, "spot");
            // Grown by 30 cm on each side, so the car has free space round it when the level
            // begins.
            Footprint start = At(l.start, {car.width + 0.6f, car.length + 0.6f}, "start");
            EXPECT_TRUE(InsideGround(spot, l.groundSize)) << level;
            EXPECT_TRUE(InsideGround(start, l.groundSize)) << level;
            EXPECT_FALSE(Overlap(spot, start)) << level;
            for (const Footprint& solid : Solids(l)) {
                EXPECT_FALSE(Overlap(spot, solid)) << level << ": the spot is blocked by " << solid.what;
                EXPECT_FALSE(Overlap(start, solid)) << level << ": the start is blocked by " << solid.what;
            }
            if (expert) {
                // The line is optional in the layout and is dereferenced just below, so a missing
                // one has to stop the test here.
                ASSERT_TRUE(l.finishLine) << level << " has no finish line for the AI race";
                Footprint line = At(l.finishLine->pose, {l.finishLine->width, 0.6f}, "finish line");
                EXPECT_TRUE(InsideGround(line, l.groundSize)) << level;
                EXPECT_FALSE(Overlap(line, spot)) << level << ": the line must lie before the spot";
                for (const Footprint& solid : Solids(l))
                    EXPECT_FALSE(Overlap(line, solid))
                        << level << ": the finish line runs into " << solid.what;
            } else {
                EXPECT_FALSE(l.finishLine) << level;
            }
        }
    }
}

TEST_F(LevelFiles, TrafficKeepsToAClearLoopInsideTheYardAwayFromTheStartAndTheSpot) {
    // The car looks ahead along its loop and waits for anything there, so a solid near the loop
    // would hold it for good; a band a little wider than the car must stay clear all the way round.
    LevelCatalogue c = LevelsDataLoader::Load();
    const CarExtent car = LargestCar();
    // Counts the levels that were really checked. Levels without traffic are skipped, so without
    // the minimum at the end this test would pass even if no level had any.
    int levelsWithTraffic = 0;
    for (bool expert : {false, true}) {
        const auto& layouts = expert ? c.expertLayouts : c.beginnerLayouts;
        for (size_t n = 0; n < layouts.size(); ++n) {
            const LevelLayout& l = layouts[n];
            if (l.traffic.empty()) continue;
            ++levelsWithTraffic;
            std::string level = (expert ? "expert " : "beginner ") + std::to_string(n) + " (" + l.title + ")";
            Footprint spot = At(l.spot.pose, {l.spot.width, l.spot.length}, "spot");
            Footprint start = At(l.start, {car.width + 0.6f, car.length + 0.6f}, "start");
            for (const TrafficLayout& t : l.traffic) {
                TrafficLoop::Shape shape{t.size.x, t.size.y, t.cornerRadius};
                float r = t.pose.yaw * Mathf::Deg2Rad;
                // Axes of the loop in the yard, used to turn its local points into ground
                // positions. With yaw 90, along is (1, 0) and across is (0, -1), so the local
                // point (2, 3) lands at the centre plus (3, -2).
                Vector2 along{std::sin(r), std::cos(r)}, across{along.y, -along.x},
                    centre{t.pose.position.x, t.pose.position.z};
                // Ends the walk once the band leaves the yard or meets a solid, so one blocked
                // loop doesn't fill the report with a failure every half metre.
                bool clear = true;
                // Steps of 0.5 m with a band 1 m long make neighbouring bands overlap by about
                // half, so a thin post can't slip between two samples.
                for (float s = 0; s < TrafficLoop::Perimeter(shape) && clear; s += 0.5f) {
                    TrafficLoop::Pose p = TrafficLoop::PoseAt(shape, s);
                    Footprint band{centre + across * p.position.x + along * p.position.y,
                                   p.yaw + t.pose.yaw,
                                   {1.8f + 0.6f, 1.0f},
                                   "traffic"};
                    // The single = is meant: it stores the result in clear, which stops the walk
                    // after this position, and checks it at the same time.
                    EXPECT_TRUE(clear = InsideGround(band, l.groundSize)) << level << " at " << s << " m";
                    EXPECT_FALSE(Overlap(band, spot)) << level << " crosses the spot at " << s << " m";
                    EXPECT_FALSE(Overlap(band, start)) << level << " crosses the start at " << s << " m";
                    for (const Footprint& solid : Solids(l))
                        if (Overlap(band, solid)) {
                            ADD_FAILURE() << level << ": the traffic loop runs into " << solid.what << " at "
                                          << s << " m";
                            // Stops the walk along the loop, but not the loop over the solids, so
                            // everything hit at this position is still named.
                            clear = false;
                        }
                }
                EXPECT_LE(t.speed, 3.0f) << level << ": traffic drives slowly";
            }
        }
    }
    EXPECT_GE(levelsWithTraffic, 3);
}
