// One level's yard as data: the ground, what stands on it, where the car starts and the spot it must
// reach. Level files in assets/levels/ fill it; the gameplay scene's builder turns it into objects.
#pragma once

#include "platform/engine/EnumNames.h"
#include "platform/engine/Math.h"

#include <optional>
#include <string>
#include <vector>

// A place on the ground: y stays 0, yaw turns forward (+Z) towards right (+X), degrees.
struct GroundPose {
    Vector3 position{0.0f}; // metres
    float yaw = 0.0f;       // degrees
};

// Everything below that stands on the ground is sized in its own axes: width along its local X,
// height up, length along its local Z (its forward), metres.
enum class ObstacleKind {
    box,     // a crate or concrete block
    barrier, // a striped road barrier, long side across (width)
    kerb,    // a low kerb stone, long side along (length)
    cone,    // a traffic cone; its size is fixed
    wall,    // a concrete wall
    gate,    // a gate frame: two posts `width` apart and a beam overhead; the car passes under
    bollard, // a short round post
};
// As level files spell the kinds.
template <> struct EnumNames<ObstacleKind> {
    static constexpr EnumEntry entries[] = {{0, "box"},  {1, "barrier"}, {2, "kerb"},   {3, "cone"},
                                            {4, "wall"}, {5, "gate"},    {6, "bollard"}};
};

struct ObstacleLayout {
    ObstacleKind kind = ObstacleKind::box;
    GroundPose pose;
    Vector3 size{1.0f}; // width, height, length; filled with the kind's default when a file omits it
    bool loose = false; // cones only: light enough to be knocked about, back in place on a restart
};

struct ParkedCarLayout {
    GroundPose pose; // the car's centre at ground level
    int look = 0;    // index into the parked-car colours, wrapped
};

enum class PropKind {
    tree, // trunk and crown; the trunk stops a car
    lamp, // a lamp post
    bush, // a low hedge block
};
template <> struct EnumNames<PropKind> {
    static constexpr EnumEntry entries[] = {{0, "tree"}, {1, "lamp"}, {2, "bush"}};
};

struct PropLayout {
    PropKind kind = PropKind::tree;
    GroundPose pose;
};

// Paint on the ground: costs no life and stops nothing.
enum class MarkingKind {
    arrow, // a direction arrow pointing along the marking's forward
    bay,   // the outline of a bay
    line,  // a straight line `length` long
};
template <> struct EnumNames<MarkingKind> {
    static constexpr EnumEntry entries[] = {{0, "arrow"}, {1, "bay"}, {2, "line"}};
};

struct MarkingLayout {
    MarkingKind kind = MarkingKind::arrow;
    GroundPose pose;
    Vector2 size{1.2f, 3.0f}; // width, length, metres
};

// The yard's edge, built all round the ground.
enum class BoundaryKind { kerb, fence, wall, none };
template <> struct EnumNames<BoundaryKind> {
    static constexpr EnumEntry entries[] = {{0, "kerb"}, {1, "fence"}, {2, "wall"}, {3, "none"}};
};

struct SpotLayout {
    GroundPose pose{{0.0f, 0.0f, 12.0f}, 0.0f}; // its centre on the ground; a parked car faces its forward
    float width = 3.6f;                         // metres, across
    float length = 6.4f;                        // metres, along
    float allowedDeviationAngle = 10.0f;        // degrees
    float allowedDeviationDistance = 1.0f;      // metres
    int base = 1;                               // 1 or 2: which shared parking-base material paints it
};

struct FinishLineLayout {
    GroundPose pose;    // the line's centre; it runs across the pose's forward
    float width = 7.0f; // metres, across the approach
};

// A barrier gate across a way in: a post on each side of the opening and an arm from each post that
// swings up while a car is near. Cars pass along the pose's forward.
struct BarrierGateLayout {
    GroundPose pose;    // the middle of the opening
    float width = 4.0f; // metres between the posts
    static constexpr float kMinWidth = 3.0f, kMaxWidth = 8.0f;
};

// A slow car driving a loop round part of the yard: a rectangle with rounded corners, driven
// anticlockwise seen from above, starting at the end of the corner behind its +X side.
struct TrafficLayout {
    GroundPose pose;            // the loop's centre; its length runs along the pose's forward
    Vector2 size{12.0f, 20.0f}; // width (across) and length (along), metres
    float cornerRadius = 4.0f;  // metres, at most half the shorter side
    float speed = 2.5f;         // metres per second
    float startDistance = 0.0f; // metres along the loop where each level start puts the car
    int look = 0;               // index into the parked-car colours, wrapped
    static constexpr float kMaxSpeed = 5.0f;
};

struct LevelLayout {
    std::string title = "Open yard";  // for the designer and the log
    Vector2 groundSize{40.0f, 50.0f}; // width (X) and length (Z) of the yard, centred on the origin, metres
    BoundaryKind boundary = BoundaryKind::kerb;
    GroundPose start{{0.0f, 0.0f, -14.0f}, 0.0f}; // the car's centre at ground level and its heading
    SpotLayout spot;
    int targetTimeInSecs = 60;                  // countdown start, whole seconds
    std::optional<FinishLineLayout> finishLine; // for the race against the AI car
    std::vector<ObstacleLayout> obstacles;
    std::vector<ParkedCarLayout> parkedCars;
    std::vector<PropLayout> props;
    std::vector<MarkingLayout> markings;
    std::vector<BarrierGateLayout> barrierGates;
    std::vector<TrafficLayout> traffic;
    // Why the level's file could not be used, naming the file; empty when it was read whole. A layout
    // with a load error is the default open yard, and the level tells the player so.
    std::string loadError;

    // Limits far above any level we ship (the largest has a 56 x 68 m ground, 35 props and a 5 kB
    // file), so that a damaged or hostile file cannot make the game or the autopilot run out of memory.
    static constexpr size_t kMaxFileBytes = size_t{1} << 20;
    static constexpr size_t kMaxElements = 1000; // per list: obstacles, parked cars, props, ...
    static constexpr float kMaxExtent = 400.0f;  // metres: ground sides, sizes, |x| and |z|
    static constexpr float kMaxYaw = 3600.0f;    // degrees either way
    static constexpr int kMaxTargetTime = 3600;  // seconds
    static constexpr size_t kMaxTitleBytes = 200;

    // Reads a layout from JSON text; `source` names it in messages. Nullopt and a message in `error`
    // when the text is not a well-formed layout (missing start or spot, a member it does not know or
    // that appears twice, unknown kind, sizes or tolerances not above zero, a time below one second,
    // a loose obstacle that is not a cone, a barrier gate narrower or wider than a car can use, a
    // traffic loop that does not close or drives faster than kMaxSpeed, anything beyond the limits).
    static std::optional<LevelLayout> Parse(std::string text, const std::string& source, std::string* error);
    // The layout in `path` (relative to the data folder). A missing or broken file logs one line and
    // gives the default layout above, an open yard with the spot straight ahead, with `loadError` set,
    // so the level still plays and says what is wrong.
    static LevelLayout Load(const std::string& path);
    // "levels/beginner/07.json" and the like; expert levels live beside the beginner ones.
    static std::string PathOf(bool expert, int levelNumber);

    // The size a kind gets when a file gives none.
    static Vector3 DefaultSize(ObstacleKind kind);
};
