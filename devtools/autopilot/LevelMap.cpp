// The level map from the scene: every solid collider's ground shape stamped on a grid over the
// yard's ground, the car's shape from its wheels and body, and the goal from the level's spot.
#include "devtools/autopilot/LevelMap.h"

#include "gameplay/GamePlayManager.h"
#include "gameplay/LevelDesignDetails.h"
#include "gameplay/LevelDesignManager.h"
#include "gameplay/ParkingPointController.h"
#include "props/TrafficLoop.h"
#include "vehicle/PlayerVehiclesManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/VehiclePhysics.h"

#include <algorithm>
#include <cmath>

namespace {
// Reads the live scene and turns it into the map that plans are searched on. FromScene finds the
// car and level group, has ReadCar measure the car, derives the goal, sizes the grid from the
// ground, then runs the live colliders through FootprintOf, Blocks and Stamp. ReadCar has to come
// before that walk because Blocks compares heights with the carTop it sets. Headings come from
// YawOf, whose atan2 takes x first, so (0, 1) gives 0 degrees and (1, 0) gives 90.
float YawOf(float x, float z) {
    return std::atan2(x, z) * Mathf::Rad2Deg;
}

// The rectangle round `points` (world) with its long axes along the object's own ground directions.
ColliderFootprint AroundPoints(const std::vector<Vector3>& points, const Transform& t) {
    // Each point is projected on two perpendicular ground directions, and the extreme projections
    // give the box. Points spanning 1 to 3 across and 0 to 4 along give half-sides of 1 and 2
    // about the middle (2, 2), which is then turned back into world x and z.
    ColliderFootprint f;
    Vector3 forward = t.forward();
    Vector2 along{forward.x, forward.z};
    // A forward axis within about 12 degrees of vertical has a ground part shorter than 0.2, too
    // short to give a steady heading.
    if (glm::length(along) < 0.2f) {
        // lying on its front or back: its right (or up) shows on the ground instead
        Vector3 right = t.right();
        Vector2 side{right.x, right.z};
        if (glm::length(side) < 0.2f) side = {t.up().x, t.up().z};
        along = {-side.y, side.x};
    }
    along = glm::normalize(along);
    Vector2 across{along.y, -along.x}; // to the right of `along`
    // Inverted bounds let the first point set both ends. With no points they would stay inverted,
    // so callers pass at least one.
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    f.bottom = 1e30f, f.top = -1e30f;
    for (const Vector3& p : points) {
        float u = p.x * across.x + p.z * across.y, v = p.x * along.x + p.z * along.y;
        lo[0] = std::min(lo[0], u), hi[0] = std::max(hi[0], u);
        lo[1] = std::min(lo[1], v), hi[1] = std::max(hi[1], v);
        f.bottom = std::min(f.bottom, p.y), f.top = std::max(f.top, p.y);
    }
    float u = 0.5f * (lo[0] + hi[0]), v = 0.5f * (lo[1] + hi[1]);
    f.box.centre = {across.x * u + along.x * v, across.y * u + along.y * v, YawOf(along.x, along.y)};
    f.box.halfWidth = 0.5f * (hi[0] - lo[0]);
    f.box.halfLength = 0.5f * (hi[1] - lo[1]);
    return f;
}

bool Under(const Transform* t, const Transform* ancestor) {
    return t && ancestor && (t == ancestor || t->IsChildOf(ancestor));
}

// Whether the object or one above it carries `tag` or `name`.
bool InHierarchy(const Transform* t, const char* tag, const char* name) {
    for (; t; t = t->parent()) {
        const GameObject* go = t->gameObject();
        if ((tag && go->CompareTag(tag)) || (name && go->name == name)) return true;
    }
    return false;
}

template <class F> void ForEachLiveObject(F&& f) {
    for (const auto& go : Engine::Get().objects())
        if (go && !go->IsBeingDestroyed() && go->activeInHierarchy()) f(*go);
}

template <class F> void ForEachLiveCollider(F&& f) {
    ForEachLiveObject([&](const GameObject& go) {
        for (const auto& c : go.components())
            if (auto* collider = dynamic_cast<const Collider*>(c.get())) f(*collider);
    });
}

// Car shape and steering from the wheels' places and the body's box.
bool ReadCar(GameObject& car, const VehiclePhysics& physics, LevelMap& map, std::string* error) {
    Transform* t = car.transform();
    Vector3 wheel[4];
    for (int i = 0; i < 4; ++i) {
        GameObject* visual = physics.wheels()[static_cast<size_t>(i)].visual.Get();
        if (!visual) {
            if (error) *error = "the car '" + car.name + "' lacks a wheel";
            return false;
        }
        // In the car's own space z runs forward and x to the right, so the wheel places don't
        // depend on where the car stands or faces.
        wheel[i] = t->InverseTransformPoint(visual->transform()->position());
    }
    auto* body = car.GetComponent<BoxCollider>();
    if (!body) {
        if (error) *error = "the car '" + car.name + "' has no body box";
        return false;
    }
    using VP = VehiclePhysics;
    // Each axle sits midway between its two wheels. Axles at 1.3 and -1.3 give a wheelbase of 2.6
    // and a rearAxleOffset of -1.3.
    float front = 0.5f * (wheel[VP::FrontLeft].z + wheel[VP::FrontRight].z);
    float rear = 0.5f * (wheel[VP::RearLeft].z + wheel[VP::RearRight].z);
    Vector3 size = glm::abs(body->size()), centre = body->center();
    map.steering.wheelbase = front - rear;
    map.steering.track = std::fabs(wheel[VP::FrontRight].x - wheel[VP::FrontLeft].x);
    map.steering.maxInnerSteerDeg = physics.tuning.maxSteerAngle;
    map.car.wheelbase = map.steering.wheelbase;
    map.car.rearAxleOffset = rear;
    // The box need not be centred on the origin: a length of 4.5 centred at 0.1 gives 2.35 to the
    // front and 2.15 to the rear.
    map.car.frontLength = centre.z + 0.5f * size.z;
    map.car.rearLength = 0.5f * size.z - centre.z;
    map.car.halfWidth = 0.5f * size.x;
    // Adding the car's own height makes this a world height, directly comparable with a
    // footprint's bottom in Blocks.
    map.carTop = t->position().y + centre.y + 0.5f * size.y;
    return true;
}
} // namespace

Pose2 LevelMap::PoseOf(const Transform& t) {
    Vector3 p = t.position(), f = t.forward();
    return {p.x, p.z, YawOf(f.x, f.z)};
}

std::optional<ColliderFootprint> LevelMap::FootprintOf(const Collider& collider) {
    const Transform& t = *collider.transform();
    Matrix4 m = t.localToWorldMatrix();
    auto world = [&m](Vector3 p) { return Vector3(m * Vector4(p, 1.0f)); };
    if (auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        Vector3 h = 0.5f * glm::abs(box->size()), c = box->center();
        std::vector<Vector3> corners;
        // The three low bits of i pick the sign on each axis, so i = 5 is the corner at +x, -y,
        // +z.
        for (int i = 0; i < 8; ++i)
            corners.push_back(world(c + Vector3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z)));
        return AroundPoints(corners, t);
    }
    if (auto* mesh = dynamic_cast<const MeshCollider*>(&collider)) {
        if (mesh->vertices().empty()) return std::nullopt;
        std::vector<Vector3> points;
        for (const Vector3& v : mesh->vertices())
            points.push_back(world(v));
        return AroundPoints(points, t);
    }
    Vector3 scale = glm::abs(t.lossyScale());
    if (auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        ColliderFootprint f;
        f.disc = true;
        Vector3 c = world(sphere->center());
        f.radius = sphere->radius() * std::max({scale.x, scale.y, scale.z});
        f.centreX = c.x, f.centreZ = c.z, f.bottom = c.y - f.radius, f.top = c.y + f.radius;
        return f;
    }
    if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        int axis = static_cast<int>(capsule->direction());
        Vector3 along{0.0f};
        along[axis] = 1.0f;
        // Only the two axes across the capsule scale its radius; for axis 1 these are 2 and 0. Its
        // length is scaled by `world` instead.
        float r = capsule->radius() * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
        // Half the distance between the cap centres, before scaling: height 2 and radius 0.5 give
        // 0.5. A height under twice the radius is clamped to zero, which leaves a sphere.
        float straight = std::max(0.0f, 0.5f * capsule->height() - capsule->radius());
        Vector3 a = world(capsule->center() - along * straight),
                b = world(capsule->center() + along * straight);
        ColliderFootprint f;
        f.bottom = std::min(a.y, b.y) - r, f.top = std::max(a.y, b.y) + r;
        Vector2 d{b.x - a.x, b.z - a.z};
        float length = glm::length(d);
        // When the cap centres nearly coincide on the ground, the capsule is upright or close to a
        // sphere, and the line between them is too short to give a heading.
        if (length < 0.05f) {
            f.disc = true;
            f.centreX = 0.5f * (a.x + b.x), f.centreZ = 0.5f * (a.z + b.z), f.radius = r;
        } else {
            f.box.centre = {0.5f * (a.x + b.x), 0.5f * (a.z + b.z), YawOf(d.x, d.y)};
            // The caps reach r beyond their centres, so centres 1 m apart with r = 0.5 give a
            // half-length of 1.
            f.box.halfLength = 0.5f * length + r;
            f.box.halfWidth = r;
        }
        return f;
    }
    return std::nullopt;
}

bool LevelMap::Blocks(const Collider& collider, const ColliderFootprint& footprint, const Transform* car,
                      float paintHeight, float carTop) {
    if (collider.isTrigger()) return false;
    const Transform* t = collider.transform();
    if (Under(t, car)) return false;
    // These are world heights, so `paintHeight` supposes ground near height zero. With 0.12 and a
    // car top of 1.6, a kerb reaching 0.15 blocks, while a beam whose underside is at 2 does not.
    if (footprint.top < paintHeight || footprint.bottom > carTop) return false;
    // the AI car passes through the player's car, so it is no obstacle
    if (InHierarchy(t, "AIVehicle", nullptr)) return false;
    // gate arms open for the car; moving cars are the driver's to wait for
    return !InHierarchy(t, "Traffic", "barrierArm");
}

void LevelMap::Stamp(OccupancyGrid& grid, const ColliderFootprint& f) {
    if (f.disc)
        grid.AddCircle(f.centreX, f.centreZ, f.radius);
    else
        grid.AddFootprint(f.box);
}

// Blocks keeps these moving cars out of the obstacle map, so they have to be asked for separately.
// No height test is made here; only triggers and shapes FootprintOf can't describe are left out.
std::vector<ColliderFootprint> LevelMap::TrafficFootprints() {
    std::vector<ColliderFootprint> out;
    ForEachLiveCollider([&](const Collider& c) {
        if (c.isTrigger() || !InHierarchy(c.transform(), "Traffic", nullptr)) return;
        if (auto f = FootprintOf(c)) out.push_back(*f);
    });
    return out;
}

int LevelMap::StampTrafficLanes(OccupancyGrid& grid, float margin) {
    int lanes = 0;
    ForEachLiveObject([&](const GameObject& go) {
        auto* loop = go.GetComponent<TrafficLoop>();
        if (!loop) return;
        ++lanes;
        // The loop's shape is laid out in the parent's space, or in world space when there is no
        // parent.
        const Transform* frame = go.transform()->parent();
        float perimeter = TrafficLoop::Perimeter(loop->shape);
        // the car's own rectangle every few decimetres round the loop covers what its corners sweep
        for (float s = 0.0f; s < perimeter; s += 0.3f) {
            TrafficLoop::Pose p = TrafficLoop::PoseAt(loop->shape, s);
            Vector3 at{p.position.x, 0.0f, p.position.y},
                ahead =
                    at + Vector3(std::sin(p.yaw * Mathf::Deg2Rad), 0.0f, std::cos(p.yaw * Mathf::Deg2Rad));
            // Carrying a second point, one unit ahead, through the same transform lets the heading
            // follow the parent's rotation: yaw 0 under a parent turned by 90 gives 90.
            if (frame) at = frame->TransformPoint(at), ahead = frame->TransformPoint(ahead);
            Footprint f{{at.x, at.z, YawOf(ahead.x - at.x, ahead.z - at.z)},
                        0.5f * loop->carWidth + margin,
                        0.5f * loop->carLength + margin};
            grid.AddFootprint(f);
        }
    });
    return lanes;
}

std::optional<LevelMap> LevelMap::FromScene(const LevelMapSettings& settings, std::string* error) {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    GamePlayManager* run = GamePlayManager::instance.Get();
    if (!run) return fail("no gameplay run");
    PlayerVehiclesManager* cars = run->playerVehiclesManager;
    GameObject* car = cars ? cars->currentActivePlayerVehicle : nullptr;
    VehiclePhysics* physics = cars ? cars->activeVehicleControllerScript : nullptr;
    if (!car || !physics || !car->activeInHierarchy()) return fail("no active player car");
    LevelDesignDetails* group =
        run->levelDesignManager ? run->levelDesignManager->currentActiveLevelObjs : nullptr;
    if (!group || !group->parkingPointController) return fail("no level group with a parking spot");

    LevelMap map;
    if (!ReadCar(*car, *physics, map, error)) return std::nullopt;
    // EffectiveLockDeg needs the steering that ReadCar has just filled in. Planning with a share
    // of the lock leaves the tracker some steering to spare for corrections.
    map.car.maxSteerDeg = EffectiveLockDeg(map.steering) * settings.lockShare;
    map.start = PoseOf(*car->transform());

    const ParkingPointController& spot = *group->parkingPointController;
    Pose2 target = PoseOf(*spot.transform());
    // reverse parking judges the car against the spot turned round
    if (run->hasReverseParking) target.yaw += 180.0f;
    // Brings the heading back within -180 to 180: a spot at 90 turned round becomes 270 and then
    // -90.
    target.yaw = std::remainder(target.yaw, 360.0f);
    map.spot = {target, spot.allowedDeviationDistance, spot.allowedDeviationAngle};
    // Aiming inside the tolerances leaves room for driving error: at a share of 0.4, an allowance
    // of 0.5 m becomes 0.2 m.
    map.goal = {target, spot.allowedDeviationDistance * settings.goalShare,
                spot.allowedDeviationAngle * settings.goalShare};

    // the grid spans the level's ground; beyond it is the yard's edge
    Transform* ground = group->transform()->Find("ground");
    auto* groundBox = ground ? ground->gameObject()->GetComponent<BoxCollider>() : nullptr;
    if (!groundBox) return fail("the level group has no ground");
    auto area = FootprintOf(*groundBox);
    const Footprint& g = area->box;
    // a ground turned by a quarter swaps its sides; one turned otherwise gets a square round it
    float hx = std::max(g.halfWidth, g.halfLength), hz = hx;
    if (std::fabs(std::remainder(g.centre.yaw, 90.0f)) < 0.5f) {
        // A yaw of 90 or -90 is 90 away from a multiple of 180, so the sides swap; 0 or 180 leaves
        // nothing over and they stay.
        const bool quarter = std::fabs(std::remainder(g.centre.yaw, 180.0f)) >= 0.5f;
        hx = quarter ? g.halfLength : g.halfWidth;
        hz = quarter ? g.halfWidth : g.halfLength;
    }
    map.obstacles =
        OccupancyGrid(g.centre.x - hx, g.centre.z - hz, g.centre.x + hx, g.centre.z + hz, settings.cell);

    const Transform* self = car->transform();
    ForEachLiveCollider([&](const Collider& c) {
        // The ground spans the yard, so stamping it could block the very cells the car drives on.
        if (&c == groundBox) return;
        auto f = FootprintOf(c);
        if (f && Blocks(c, *f, self, settings.paintHeight, map.carTop)) Stamp(map.obstacles, *f);
    });
    return map;
}
