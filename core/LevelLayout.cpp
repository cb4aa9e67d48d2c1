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

template <class E, size_t N>
std::optional<E> FromName(const std::pair<const char*, E> (&names)[N], std::string_view name) {
    for (const auto& [text, value] : names)
        if (name == text) return value;
    return std::nullopt;
}

const std::pair<const char*, ObstacleKind> kObstacleNames[] = {
    {"box", ObstacleKind::box},        {"barrier", ObstacleKind::barrier}, {"kerb", ObstacleKind::kerb},
    {"cone", ObstacleKind::cone},      {"wall", ObstacleKind::wall},       {"gate", ObstacleKind::gate},
    {"bollard", ObstacleKind::bollard}};
const std::pair<const char*, PropKind> kPropNames[] = {
    {"tree", PropKind::tree}, {"lamp", PropKind::lamp}, {"bush", PropKind::bush}};
const std::pair<const char*, MarkingKind> kMarkingNames[] = {
    {"arrow", MarkingKind::arrow}, {"bay", MarkingKind::bay}, {"line", MarkingKind::line}};
const std::pair<const char*, BoundaryKind> kBoundaryNames[] = {{"kerb", BoundaryKind::kerb},
                                                               {"fence", BoundaryKind::fence},
                                                               {"wall", BoundaryKind::wall},
                                                               {"none", BoundaryKind::none}};

// Optional members keep their fallback when absent; a member of the wrong type stops the reading.
float FloatOr(JsonObject& o, std::string_view key, float fallback) {
    JsonValue v = o.Find(key);
    return v ? v.GetFloat() : fallback;
}

int IntOr(JsonObject& o, std::string_view key, int fallback) {
    JsonValue v = o.Find(key);
    return v ? v.GetInt() : fallback;
}

// A size or tolerance read from the file must be above zero.
float PositiveOr(JsonObject& o, std::string_view key, float fallback) {
    JsonValue v = o.Find(key);
    if (!v) return fallback;
    float f = v.GetFloat();
    if (f <= 0.0f && v) v.Fail(std::string(key) + " must be above zero");
    return f;
}

GroundPose ReadPose(JsonObject& o) {
    GroundPose p;
    p.position.x = o.Field("x").GetFloat();
    p.position.z = o.Field("z").GetFloat();
    p.yaw = FloatOr(o, "yaw", 0.0f);
    return p;
}

template <class E, size_t N>
E ReadKind(JsonObject& o, const std::pair<const char*, E> (&names)[N], const char* what) {
    JsonValue v = o.Field("kind");
    std::string name = v.GetString();
    if (!v) return names[0].second;
    std::optional<E> kind = FromName(names, name);
    if (!kind) {
        v.Fail("unknown " + std::string(what) + " kind '" + name + "'");
        return names[0].second;
    }
    return *kind;
}

ObstacleLayout ReadObstacle(JsonObject o) {
    ObstacleLayout ob;
    ob.kind = ReadKind(o, kObstacleNames, "obstacle");
    ob.pose = ReadPose(o);
    Vector3 d = LevelLayout::DefaultSize(ob.kind);
    if (ob.kind == ObstacleKind::cone) {
        ob.size = d;
    } else {
        ob.size = {PositiveOr(o, "width", d.x), PositiveOr(o, "height", d.y), PositiveOr(o, "length", d.z)};
    }
    if (JsonValue loose = o.Find("loose")) {
        ob.loose = loose.GetBool();
        if (loose && ob.loose && ob.kind != ObstacleKind::cone) loose.Fail("only a cone can be loose");
    }
    return ob;
}

ParkedCarLayout ReadParkedCar(JsonObject o) {
    ParkedCarLayout car;
    car.pose = ReadPose(o);
    car.look = IntOr(o, "look", 0);
    return car;
}

PropLayout ReadProp(JsonObject o) {
    PropLayout prop;
    prop.kind = ReadKind(o, kPropNames, "prop");
    prop.pose = ReadPose(o);
    return prop;
}

MarkingLayout ReadMarking(JsonObject o) {
    MarkingLayout m;
    m.kind = ReadKind(o, kMarkingNames, "marking");
    m.pose = ReadPose(o);
    Vector2 d = m.kind == MarkingKind::bay    ? Vector2(2.7f, 5.4f)
                : m.kind == MarkingKind::line ? Vector2(0.12f, 4.0f)
                                              : Vector2(1.2f, 3.0f);
    m.size = {PositiveOr(o, "width", d.x), PositiveOr(o, "length", d.y)};
    return m;
}

SpotLayout ReadSpot(JsonObject o) {
    SpotLayout s;
    s.pose = ReadPose(o);
    s.width = PositiveOr(o, "width", s.width);
    s.length = PositiveOr(o, "length", s.length);
    s.allowedDeviationAngle = PositiveOr(o, "allowedDeviationAngle", s.allowedDeviationAngle);
    s.allowedDeviationDistance = PositiveOr(o, "allowedDeviationDistance", s.allowedDeviationDistance);
    JsonValue base = o.Find("base");
    if (base) {
        s.base = base.GetInt();
        if (base && s.base != 1 && s.base != 2) base.Fail("base must be 1 or 2");
    }
    return s;
}

BarrierGateLayout ReadBarrierGate(JsonObject o) {
    BarrierGateLayout g;
    g.pose = ReadPose(o);
    if (JsonValue width = o.Find("width")) {
        g.width = width.GetFloat();
        if (width && (g.width < BarrierGateLayout::kMinWidth || g.width > BarrierGateLayout::kMaxWidth))
            width.Fail("a barrier gate's width must lie between 3 and 8 metres");
    }
    return g;
}

TrafficLayout ReadTraffic(JsonObject o) {
    TrafficLayout t;
    t.pose = ReadPose(o);
    t.size = {PositiveOr(o, "width", t.size.x), PositiveOr(o, "length", t.size.y)};
    t.cornerRadius = std::min(t.cornerRadius, std::min(t.size.x, t.size.y) * 0.5f); // a small loop, unsaid
    if (JsonValue radius = o.Find("cornerRadius")) {
        t.cornerRadius = radius.GetFloat();
        if (radius && (t.cornerRadius <= 0.0f || t.cornerRadius > std::min(t.size.x, t.size.y) * 0.5f))
            radius.Fail("a traffic loop's cornerRadius must be above zero and at most half its shorter side");
    }
    if (JsonValue speed = o.Find("speed")) {
        t.speed = speed.GetFloat();
        if (speed && (t.speed <= 0.0f || t.speed > TrafficLayout::kMaxSpeed))
            speed.Fail("traffic drives at above zero and at most 5 metres per second");
    }
    if (JsonValue start = o.Find("startDistance")) {
        t.startDistance = start.GetFloat();
        if (start && t.startDistance < 0.0f) start.Fail("startDistance must not be negative");
    }
    t.look = IntOr(o, "look", t.look);
    return t;
}

template <class T, class ReadOne>
void ReadList(JsonObject& root, std::string_view key, std::vector<T>& out, ReadOne readOne) {
    JsonValue v = root.Find(key);
    if (!v) return;
    for (JsonValue element : v.GetArray())
        out.push_back(readOne(element.GetObject()));
}

LevelLayout ReadLayout(JsonObject root) {
    LevelLayout l;
    JsonValue title = root.Find("title");
    if (title) l.title = title.GetString();
    if (JsonValue ground = root.Find("ground")) {
        JsonObject g = ground.GetObject();
        l.groundSize = {PositiveOr(g, "width", l.groundSize.x), PositiveOr(g, "length", l.groundSize.y)};
        if (JsonValue boundary = g.Find("boundary")) {
            std::string name = boundary.GetString();
            std::optional<BoundaryKind> kind = FromName(kBoundaryNames, name);
            if (kind)
                l.boundary = *kind;
            else if (boundary)
                boundary.Fail("unknown boundary '" + name + "'");
        }
    }
    if (JsonValue time = root.Find("targetTimeInSecs")) {
        l.targetTimeInSecs = time.GetInt();
        if (time && l.targetTimeInSecs < 1) time.Fail("targetTimeInSecs must be at least 1");
    }
    JsonObject start = root.Field("start").GetObject();
    l.start = ReadPose(start);
    l.spot = ReadSpot(root.Field("spot").GetObject());
    if (JsonValue finish = root.Find("finishLine")) {
        JsonObject f = finish.GetObject();
        FinishLineLayout line;
        line.pose = ReadPose(f);
        line.width = PositiveOr(f, "width", line.width);
        l.finishLine = line;
    }
    ReadList(root, "obstacles", l.obstacles, ReadObstacle);
    ReadList(root, "parkedCars", l.parkedCars, ReadParkedCar);
    ReadList(root, "props", l.props, ReadProp);
    ReadList(root, "markings", l.markings, ReadMarking);
    ReadList(root, "barrierGates", l.barrierGates, ReadBarrierGate);
    ReadList(root, "traffic", l.traffic, ReadTraffic);
    return l;
}

} // namespace

std::optional<LevelLayout> LevelLayout::Parse(std::string text, const std::string& source,
                                              std::string* error) {
    JsonReader reader(std::move(text), source);
    LevelLayout layout = ReadLayout(reader.Root().GetObject());
    if (std::optional<JsonError> e = reader.Finish()) {
        if (error) *error = e->message;
        return std::nullopt;
    }
    return layout;
}

LevelLayout LevelLayout::Load(const std::string& path) {
    std::optional<std::string> text = TextFile::Read(path);
    if (!text) {
        Log::Warning("Levels: no layout at " + path + "; the level plays the default open yard");
        return {};
    }
    std::string error;
    std::optional<LevelLayout> layout = Parse(std::move(*text), path, &error);
    if (!layout) {
        Log::Warning("Levels: " + error + "; the level plays the default open yard");
        return {};
    }
    return *layout;
}

std::string LevelLayout::PathOf(bool expert, int levelNumber) {
    char name[48];
    std::snprintf(name, sizeof name, "levels/%s/%02d.json", expert ? "expert" : "beginner", levelNumber);
    return name;
}

Vector3 LevelLayout::DefaultSize(ObstacleKind kind) {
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
