// Level files: one JSON object per level. A file is taken whole or not at all, so a level never plays
// half of a broken layout.
#include "core/LevelLayout.h"

#include "platform/engine/Log.h"
#include "platform/storage/JsonReader.h"
#include "platform/storage/TextFile.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <utility>

namespace {

// The members each kind of object may have: anything else is a misspelling, and a level that
// silently lost its parked cars to "parkedcars" would play wrong without a word.
constexpr std::string_view kRootMembers[] = {"title", "ground",     "targetTimeInSecs", "start",
                                             "spot",  "finishLine", "obstacles",        "parkedCars",
                                             "props", "markings",   "barrierGates",     "traffic"};
// Each table goes to OnlyMembers before its object is read, so a new member needs both a line in
// its reader and an entry here; without the entry it would count as a misspelling.
constexpr std::string_view kGroundMembers[] = {"width", "length", "boundary"};
constexpr std::string_view kPoseMembers[] = {"x", "z", "yaw"};
constexpr std::string_view kSpotMembers[] = {
    "x", "z", "yaw", "width", "length", "allowedDeviationAngle", "allowedDeviationDistance", "base"};
constexpr std::string_view kFinishLineMembers[] = {"x", "z", "yaw", "width"};
constexpr std::string_view kObstacleMembers[] = {"kind",  "x",      "z",      "yaw",
                                                 "width", "height", "length", "loose"};
constexpr std::string_view kParkedCarMembers[] = {"x", "z", "yaw", "look"};
constexpr std::string_view kPropMembers[] = {"kind", "x", "z", "yaw"};
constexpr std::string_view kMarkingMembers[] = {"kind", "x", "z", "yaw", "width", "length"};
constexpr std::string_view kBarrierGateMembers[] = {"x", "z", "yaw", "width"};
constexpr std::string_view kTrafficMembers[] = {
    "x", "z", "yaw", "width", "length", "cornerRadius", "speed", "startDistance", "look"};

// %g keeps messages short: 400 prints as "400", where std::to_string would give "400.000000". It
// writes at most six significant digits, so 32 characters are plenty.
std::string Number(float f) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(f));
    return text;
}

// A number within min ... max; a value outside is an error naming the member.
float Within(JsonValue v, float min, float max, const char* unit) {
    float f = v.GetFloat();
    // The value is tested again after GetFloat, so the range message is only for a number that was
    // really read. Writing the test as "not inside" also catches NaN, for which both comparisons
    // are false.
    if (v && !(f >= min && f <= max))
        v.Fail(Number(f) + " lies outside " + Number(min) + " ... " + Number(max) + " " + unit);
    // A value outside the range is still returned. The recorded failure is what counts: Parse
    // discards the whole layout for it.
    return f;
}

// Optional members keep their fallback when absent; a member of the wrong type stops the reading.
float WithinOr(JsonObject& o, std::string_view key, float fallback, float min, float max, const char* unit) {
    JsonValue v = o.Find(key);
    return v ? Within(v, min, max, unit) : fallback;
}

int IntOr(JsonObject& o, std::string_view key, int fallback) {
    JsonValue v = o.Find(key);
    return v ? v.GetInt() : fallback;
}

// A size or tolerance read from the file must be above zero, and no larger than a yard.
float SizeOr(JsonObject& o, std::string_view key, float fallback) {
    JsonValue v = o.Find(key);
    // The fallback goes back unchecked, so defaults passed in must already be sensible sizes.
    if (!v) return fallback;
    float f = v.GetFloat();
    if (v && f <= 0.0f) v.Fail(std::string(key) + " must be above zero");
    if (v && f > LevelLayout::kMaxExtent)
        v.Fail(Number(f) + " is larger than the " + Number(LevelLayout::kMaxExtent) +
               " metres a size may be");
    return f;
}

GroundPose ReadPose(JsonObject& o) {
    GroundPose p;
    p.position.x = Within(o.Field("x"), -LevelLayout::kMaxExtent, LevelLayout::kMaxExtent, "metres");
    p.position.z = Within(o.Field("z"), -LevelLayout::kMaxExtent, LevelLayout::kMaxExtent, "metres");
    p.yaw = WithinOr(o, "yaw", 0.0f, -LevelLayout::kMaxYaw, LevelLayout::kMaxYaw, "degrees");
    return p;
}

// Looks the name up in the EnumNames table of E, so a new kind becomes readable once it has an
// entry there. On failure it returns the first enum value merely to have something to return, as
// the failure makes Parse drop the layout.
template <NamedEnum E> E ReadKind(JsonObject& o, const char* what) {
    JsonValue v = o.Field("kind");
    std::string name = v.GetString();
    // Without a readable name there is nothing to look up, and the "unknown kind" message would
    // mislead.
    if (!v) return FirstEnumValue<E>();
    std::optional<E> kind = EnumFromName<E>(name);
    if (!kind) {
        v.Fail("unknown " + std::string(what) + " kind '" + name + "'");
        return FirstEnumValue<E>();
    }
    return *kind;
}

ObstacleLayout ReadObstacle(JsonObject o) {
    o.OnlyMembers(kObstacleMembers);
    ObstacleLayout ob;
    ob.kind = ReadKind<ObstacleKind>(o, "obstacle");
    ob.pose = ReadPose(o);
    // The kind has to be read before the size, because the defaults depend on it. A wall that
    // gives only "length": 8 becomes 0.3 wide, 2.2 high and 8 long.
    Vector3 d = LevelLayout::DefaultSize(ob.kind);
    // A cone's size is fixed, so its size members are not looked up at all.
    if (ob.kind == ObstacleKind::cone) {
        ob.size = d;
    } else {
        ob.size = {SizeOr(o, "width", d.x), SizeOr(o, "height", d.y), SizeOr(o, "length", d.z)};
    }
    if (JsonValue loose = o.Find("loose")) {
        ob.loose = loose.GetBool();
        // Only a true value is refused: "loose": false on a box or a wall is accepted and changes
        // nothing.
        if (loose && ob.loose && ob.kind != ObstacleKind::cone) loose.Fail("only a cone can be loose");
    }
    o.Finish();
    return ob;
}

ParkedCarLayout ReadParkedCar(JsonObject o) {
    o.OnlyMembers(kParkedCarMembers);
    ParkedCarLayout car;
    car.pose = ReadPose(o);
    // No range is checked here, since look is an index that wraps.
    car.look = IntOr(o, "look", 0);
    o.Finish();
    return car;
}

PropLayout ReadProp(JsonObject o) {
    o.OnlyMembers(kPropMembers);
    PropLayout prop;
    prop.kind = ReadKind<PropKind>(o, "prop");
    prop.pose = ReadPose(o);
    o.Finish();
    return prop;
}

MarkingLayout ReadMarking(JsonObject o) {
    o.OnlyMembers(kMarkingMembers);
    MarkingLayout m;
    m.kind = ReadKind<MarkingKind>(o, "marking");
    m.pose = ReadPose(o);
    // These defaults replace the one in MarkingLayout, which suits an arrow only. The last branch
    // takes every kind not named before it, so a new kind gets the arrow's 1.2 x 3 until it has a
    // branch of its own.
    Vector2 d = m.kind == MarkingKind::bay    ? Vector2(2.7f, 5.4f)
                : m.kind == MarkingKind::line ? Vector2(0.12f, 4.0f)
                                              : Vector2(1.2f, 3.0f);
    m.size = {SizeOr(o, "width", d.x), SizeOr(o, "length", d.y)};
    o.Finish();
    return m;
}

// The defaults come from SpotLayout itself: each field is handed to SizeOr as its own fallback, so
// a spot with only x and z keeps 3.6 x 6.4 metres, 10 degrees and 1 metre.
SpotLayout ReadSpot(JsonObject o) {
    o.OnlyMembers(kSpotMembers);
    SpotLayout s;
    s.pose = ReadPose(o);
    s.width = SizeOr(o, "width", s.width);
    s.length = SizeOr(o, "length", s.length);
    s.allowedDeviationAngle = SizeOr(o, "allowedDeviationAngle", s.allowedDeviationAngle);
    // SizeOr stops only above kMaxExtent, so an angle of 200 gets past it and is caught here. The
    // member is looked up a second time because SizeOr returns a plain float, and Fail needs the
    // value.
    if (JsonValue angle = o.Find("allowedDeviationAngle"); angle && s.allowedDeviationAngle > 180.0f)
        angle.Fail("allowedDeviationAngle must be at most 180 degrees");
    s.allowedDeviationDistance = SizeOr(o, "allowedDeviationDistance", s.allowedDeviationDistance);
    JsonValue base = o.Find("base");
    if (base) {
        s.base = base.GetInt();
        if (base && s.base != 1 && s.base != 2) base.Fail("base must be 1 or 2");
    }
    o.Finish();
    return s;
}

BarrierGateLayout ReadBarrierGate(JsonObject o) {
    o.OnlyMembers(kBarrierGateMembers);
    BarrierGateLayout g;
    g.pose = ReadPose(o);
    // A gate has a narrower range than SizeOr allows, both ends included. The message spells out 3
    // and 8, so it has to change together with kMinWidth and kMaxWidth.
    if (JsonValue width = o.Find("width")) {
        g.width = width.GetFloat();
        if (width && !(g.width >= BarrierGateLayout::kMinWidth && g.width <= BarrierGateLayout::kMaxWidth))
            width.Fail("a barrier gate's width must lie between 3 and 8 metres");
    }
    o.Finish();
    return g;
}

TrafficLayout ReadTraffic(JsonObject o) {
    o.OnlyMembers(kTrafficMembers);
    TrafficLayout t;
    t.pose = ReadPose(o);
    t.size = {SizeOr(o, "width", t.size.x), SizeOr(o, "length", t.size.y)};
    // The size must be known first. A 6 x 20 loop allows a radius of 3, so the default 4 shrinks
    // to 3; the default 12 x 20 loop allows 6 and keeps 4.
    t.cornerRadius = std::min(t.cornerRadius, std::min(t.size.x, t.size.y) * 0.5f); // a small loop, unsaid
    // A radius given in the file is refused when too big, not shrunk like the default: 4 on a 6 x
    // 20 loop is an error.
    if (JsonValue radius = o.Find("cornerRadius")) {
        t.cornerRadius = radius.GetFloat();
        // Two corners share each side, so a radius above half the shorter side would make them
        // overlap and the loop could not close. Exactly half is allowed and leaves no straight on
        // that side.
        if (radius && !(t.cornerRadius > 0.0f && t.cornerRadius <= std::min(t.size.x, t.size.y) * 0.5f))
            radius.Fail("a traffic loop's cornerRadius must be above zero and at most half its shorter side");
    }
    if (JsonValue speed = o.Find("speed")) {
        t.speed = speed.GetFloat();
        if (speed && !(t.speed > 0.0f && t.speed <= TrafficLayout::kMaxSpeed))
            speed.Fail("traffic drives at above zero and at most 5 metres per second");
    }
    // 4 * kMaxExtent is 1600 metres, the outline of the largest loop, 400 x 400, before its
    // corners are rounded. The loop's own length is not compared here.
    if (JsonValue start = o.Find("startDistance"))
        t.startDistance = Within(start, 0.0f, 4.0f * LevelLayout::kMaxExtent, "metres");
    t.look = IntOr(o, "look", t.look);
    o.Finish();
    return t;
}

// Appends one entry per array element, in file order, each built by readOne from the element's
// object. An absent list leaves out empty.
template <class T, class ReadOne>
void ReadList(JsonObject& root, std::string_view key, std::vector<T>& out, ReadOne readOne) {
    JsonValue v = root.Find(key);
    if (!v) return;
    for (JsonValue element : v.GetArray()) {
        // Tested before the element is read, so 1000 entries pass and the 1001st fails, and a huge
        // list stops growing there.
        if (out.size() == LevelLayout::kMaxElements) {
            element.Fail("more than " + std::to_string(LevelLayout::kMaxElements) + " entries in \"" +
                         std::string(key) + "\"");
            return;
        }
        out.push_back(readOne(element.GetObject()));
    }
}

// Starts from the defaults in LevelLayout and overwrites what the file gives. Only start and spot
// are required; everything else may be absent. Failures are not returned from here, so the result
// may be used only after the reader's Finish reports no error, as Parse does.
LevelLayout ReadLayout(JsonObject root) {
    root.OnlyMembers(kRootMembers);
    LevelLayout l;
    JsonValue title = root.Find("title");
    if (title) l.title = title.GetString();
    // The limit counts bytes, not characters, so a title with accented letters reaches it sooner.
    if (title && l.title.size() > LevelLayout::kMaxTitleBytes)
        title.Fail("a title of more than " + std::to_string(LevelLayout::kMaxTitleBytes) + " bytes");
    if (JsonValue ground = root.Find("ground")) {
        JsonObject g = ground.GetObject();
        g.OnlyMembers(kGroundMembers);
        // Each side falls back on its own: a ground with only "width": 30 becomes 30 x 50.
        l.groundSize = {SizeOr(g, "width", l.groundSize.x), SizeOr(g, "length", l.groundSize.y)};
        if (JsonValue boundary = g.Find("boundary")) {
            std::string name = boundary.GetString();
            std::optional<BoundaryKind> kind = EnumFromName<BoundaryKind>(name);
            if (kind)
                l.boundary = *kind;
            else if (boundary)
                boundary.Fail("unknown boundary '" + name + "'");
        }
        g.Finish();
    }
    if (JsonValue time = root.Find("targetTimeInSecs")) {
        l.targetTimeInSecs = time.GetInt();
        if (time && (l.targetTimeInSecs < 1 || l.targetTimeInSecs > LevelLayout::kMaxTargetTime))
            time.Fail("targetTimeInSecs must lie within 1 ... " +
                      std::to_string(LevelLayout::kMaxTargetTime));
    }
    // The start pose in LevelLayout serves only the fallback yard; a file has to give its own x
    // and z.
    JsonObject start = root.Field("start").GetObject();
    start.OnlyMembers(kPoseMembers);
    l.start = ReadPose(start);
    start.Finish();
    l.spot = ReadSpot(root.Field("spot").GetObject());
    if (JsonValue finish = root.Find("finishLine")) {
        JsonObject f = finish.GetObject();
        f.OnlyMembers(kFinishLineMembers);
        FinishLineLayout line;
        line.pose = ReadPose(f);
        line.width = SizeOr(f, "width", line.width);
        f.Finish();
        // Set only when the member is present, so an empty finishLine means that the level has
        // none.
        l.finishLine = line;
    }
    ReadList(root, "obstacles", l.obstacles, ReadObstacle);
    ReadList(root, "parkedCars", l.parkedCars, ReadParkedCar);
    ReadList(root, "props", l.props, ReadProp);
    ReadList(root, "markings", l.markings, ReadMarking);
    ReadList(root, "barrierGates", l.barrierGates, ReadBarrierGate);
    ReadList(root, "traffic", l.traffic, ReadTraffic);
    root.Finish();
    return l;
}

} // namespace

std::optional<LevelLayout> LevelLayout::Parse(std::string text, const std::string& source,
                                              std::string* error) {
    JsonReader reader(std::move(text), source);
    LevelLayout layout = ReadLayout(reader.Root().GetObject());
    // The single place where failures from all the readers above come out. Until this check the
    // layout may hold placeholder values, so it must not be returned earlier.
    if (std::optional<JsonError> e = reader.Finish()) {
        if (error) *error = e->message;
        return std::nullopt;
    }
    return layout;
}

LevelLayout LevelLayout::Load(const std::string& path) {
    std::string error;
    std::optional<std::string> text = TextFile::Read(path, kMaxFileBytes, &error);
    // Reading and parsing report into the same string, so the warning below names whichever step
    // failed.
    std::optional<LevelLayout> layout = text ? Parse(std::move(*text), path, &error) : std::nullopt;
    if (layout) return *layout;
    Log::Warning("Levels: " + error + "; the level plays the default open yard");
    // A fresh layout, so nothing read from the broken file gets into the default yard.
    LevelLayout fallback;
    fallback.loadError = error;
    return fallback;
}

std::string LevelLayout::PathOf(bool expert, int levelNumber) {
    char name[48];
    // %02d pads to two digits but does not cut: level 7 gives "07.json", level 120 gives
    // "120.json".
    std::snprintf(name, sizeof name, "levels/%s/%02d.json", expert ? "expert" : "beginner", levelNumber);
    return name;
}

Vector3 LevelLayout::DefaultSize(ObstacleKind kind) {
    // There is no default label, so a compiler that checks enum switches can point out a new kind
    // without a size. The return after the switch serves only values outside the enum.
    switch (kind) {
    case ObstacleKind::box:
        return {1.2f, 1.0f, 1.2f};
    case ObstacleKind::barrier:
        return {2.4f, 0.9f, 0.4f};
    case ObstacleKind::kerb:
        return {0.3f, 0.2f, 4.0f};
    case ObstacleKind::cone:
        return {0.45f, 0.7f, 0.45f};
    case ObstacleKind::wall:
        return {0.3f, 2.2f, 6.0f};
    case ObstacleKind::gate:
        return {3.6f, 2.8f, 0.4f};
    case ObstacleKind::bollard:
        return {0.25f, 0.9f, 0.25f};
    }
    return {1.0f, 1.0f, 1.0f};
}
