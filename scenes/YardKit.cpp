// Yard pieces. Sizes follow the layout's convention: width along local X, height up, length along
// local Z; a piece's object stands on the ground at its layout pose.
#include "scenes/YardKit.h"

#include "props/AlarmLamps.h"
#include "props/BarrierOpener.h"
#include "props/ParkingCarIndicatorLightsOnCrash.h"
#include "props/ResetRotation.h"
#include "props/TrafficLoop.h"

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/CarModel.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/TextureRegistry.h"

#include <algorithm>
#include <cstdio>

namespace {

// Builds the yard's objects from layout records: ground, edges, obstacles, parked and moving cars,
// props, markings and barrier gates. Meshes and materials are kept under text keys made of a kind
// and its numbers, so equal pieces share one copy and a change to a shared one shows wherever it
// is used. A builder creates an object, hangs pieces and colliders on it, then Place writes its
// pose. The constructor registers the textures that materials later refer to by name. This tag
// goes on flat paint, the ground and the barrier's trigger, while solid obstacles don't get it.
constexpr const char* kNotHurdle = "NotHurdle";

// Numbers are written to three decimals, so a box of 1 x 2 x 0.3 becomes "box:1.000:2.000:0.300".
// Sizes that agree to three decimals share a key and therefore a cached object.
std::string Key(const char* kind, std::initializer_list<float> values) {
    std::string k = kind;
    char buf[24];
    for (float v : values) {
        std::snprintf(buf, sizeof buf, ":%.3f", v);
        k += buf;
    }
    return k;
}

// Overwrites the whole local position and rotation, so the position given to Piece beforehand
// doesn't survive. Height is added to the pose, which lets shapes modelled around their centre
// stand on the ground when given half their height.
void Place(GameObject* go, const GroundPose& pose, float height = 0.0f) {
    go->transform()->SetLocalPosition(pose.position + Vector3(0.0f, height, 0.0f));
    go->transform()->SetLocalEulerAngles({0.0f, pose.yaw, 0.0f});
}

// Black and white squares, two rows deep, for the painted finish line.
std::shared_ptr<Texture2D> Checker(const std::string& name) {
    // Squares of 16 pixels make 8 columns by 2 rows.
    auto t = std::make_shared<Texture2D>(name, 128, 32);
    // Point sampling keeps the squares' edges hard instead of blending black into white.
    t->filterMode = TextureFilter::Point;
    for (int y = 0; y < t->height(); ++y)
        for (int x = 0; x < t->width(); ++x)
            t->SetPixel(x, y,
                        ((x / 16) + (y / 16)) % 2 ? Color{0.06f, 0.06f, 0.06f, 1}
                                                  : Color{0.95f, 0.95f, 0.93f, 1});
    return t;
}

// The parked cars' colours, picked by a layout's look index.
const Color kParkedColours[] = {{0.12f, 0.32f, 0.75f, 1}, {0.92f, 0.92f, 0.90f, 1}, {0.15f, 0.50f, 0.28f, 1},
                                {0.55f, 0.08f, 0.10f, 1}, {0.22f, 0.22f, 0.24f, 1}, {0.85f, 0.62f, 0.20f, 1}};

const Color& ParkedColour(int look) {
    size_t n = std::size(kParkedColours);
    // Wraps the look into the table, so look 7 picks index 1. A negative look becomes a large
    // unsigned number first and still lands inside the table.
    return kParkedColours[(static_cast<size_t>(look) % n + n) % n];
}

// A car model's collider: its body and cabin from just above the ground to the roof.
void AddCarBox(GameObject* car, const CarLook& look) {
    // The box runs from 0.2 up to the roof, with its centre midway: a roof at 1.4 gives a height
    // of 1.2 centred at 0.8.
    float top = look.rideHeight + look.bodyHeight + look.cabinHeight, bottom = 0.2f;
    car->AddComponent<BoxCollider>(Vector3(look.width, top - bottom, look.length),
                                   Vector3(0.0f, (top + bottom) * 0.5f, 0.0f));
}

// A body that code moves, so the physics follows a moving collider and it still stops the car.
Rigidbody* AddKinematicBody(GameObject* go) {
    auto* body = go->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    return body;
}

// An arm's swing: from wherever the arm is when the clip starts to `target` degrees, eased at both
// ends. `sign` turns the swing about the pivot's Z axis so that each arm lifts its free end.
AnimationClip Swing(const char* name, Transform* arm, float sign, float target, float seconds) {
    // The start angle has to outlast this call and be written from inside the lambda, so it lives
    // on the heap and copies of the clip share it.
    auto from = std::make_shared<float>(0.0f);
    return {name, seconds, false, [arm, sign, target, from](float t) {
                auto raised = [&] {
                    float z = arm->localEulerAngles().z;
                    // Angles above 180 are read as negative turns. The right arm, with sign -1,
                    // raised by 80 sits at -80; read back as 280 it becomes -80 and, times the
                    // sign, 80 again.
                    return sign * (z > 180.0f ? z - 360.0f : z);
                };
                // The start is taken when the clip is run at zero, so a swing that interrupts
                // another goes on from the arm's present angle instead of jumping.
                if (t <= 0.0f) *from = raised();
                // Slow at both ends: a quarter of the way through gives 0.156 of the swing,
                // halfway gives 0.5, and 1 lands exactly on the target.
                float eased = t * t * (3.0f - 2.0f * t);
                arm->SetLocalEulerAngles({0.0f, 0.0f, sign * Mathf::Lerp(*from, target, eased)});
            }};
}

} // namespace

YardKit::YardKit() {
    ProceduralTextures::RegisterYardTextures();
    // Textures are registered by name outside this object, so the checks let a second kit reuse
    // those that a first one registered.
    if (!TextureRegistry::Has(kFinishChecker)) TextureRegistry::Register(Checker(kFinishChecker));
    if (!TextureRegistry::Has(kPlainBay)) {
        ParkingBaseLook look;
        look.number = 0;
        look.paint = {0.85f, 0.85f, 0.82f, 1};
        TextureRegistry::Register(ProceduralTextures::ParkingBase(kPlainBay, look));
    }
    // One material serves the back lights of the parked cars this kit builds, so changing it
    // changes them together.
    parkedBackLights_ = std::make_shared<Material>("ParkedCarBackLights", Color::White());
    parkedBackLights_->mainTexture = ProceduralTextures::kBackLight;
    parkedBackLights_->smoothness = 0.8f;
}

std::shared_ptr<Material> YardKit::Plain(const std::string& name, Color color, float glow, float smoothness) {
    // A missing key creates an empty slot, which the code below fills through this reference.
    // Smoothness and alpha aren't part of the key: the first request settles them, so a variant in
    // either needs its own name.
    auto& m = materials_[Key(name.c_str(), {color.r, color.g, color.b, glow})];
    if (!m) {
        m = std::make_shared<Material>(name, color);
        // Glow scales the colour into emission: 0 leaves the surface unlit by itself, and the
        // indicator lamps' 1.4 pushes a full red channel to 1.4.
        m->emissionColor = {color.r * glow, color.g * glow, color.b * glow, 1.0f};
        m->smoothness = smoothness;
    }
    return m;
}

std::shared_ptr<Material> YardKit::Textured(const std::string& texture, Vector2 tiling, Color color) {
    // Shares the map with Plain, but these keys carry five numbers against Plain's four, which
    // keeps the two kinds apart. The tiling belongs in the key because it is stored on the
    // material.
    auto& m = materials_[Key(texture.c_str(), {tiling.x, tiling.y, color.r, color.g, color.b})];
    if (!m) {
        m = std::make_shared<Material>(texture, color);
        m->mainTexture = texture;
        m->mainTextureScale = tiling;
        m->smoothness = 0.08f;
    }
    return m;
}

std::shared_ptr<Mesh> YardKit::Shape(const std::string& key,
                                     const std::function<std::shared_ptr<Mesh>()>& make) {
    // The maker runs only when the slot is empty. The key must therefore name whatever the maker
    // depends on; a bare key such as "cone" suits only shapes with fixed dimensions.
    auto& m = meshes_[key];
    if (!m) m = make();
    return m;
}

std::shared_ptr<Mesh> YardKit::BoxMesh(Vector3 size) {
    return Shape(Key("box", {size.x, size.y, size.z}), [size] { return Mesh::Box(size); });
}

std::shared_ptr<Mesh> YardKit::ArrowMesh(float width, float length, float thickness) {
    return Shape(Key("arrow", {width, length, thickness}), [=] {
        auto m = std::make_shared<Mesh>();
        m->name = "Arrow";
        // The head takes 38% of the length and the shaft 34% of the width. For width 1 and length
        // 2 the tip is at 1, the neck at 0.24 and the shaft's sides at 0.17 either way.
        float hw = width * 0.5f, sw = width * 0.17f, tip = length * 0.5f,
              neck = length * 0.5f - length * 0.38f;
        // Seven corners running anticlockwise with X to the right and Z up, starting at the tail.
        // The triangle indices and the outward side normals below both depend on this order.
        const Vector2 outline[] = {{-sw, -tip}, {sw, -tip},  {sw, neck}, {hw, neck},
                                   {0, tip},    {-hw, neck}, {-sw, neck}};
        const size_t n = std::size(outline);
        // a face of the outline at height y, its triangles wound towards `normal`
        auto face = [&](float y, Vector3 normal) {
            // Vertices are appended to those of earlier faces, so the triangle indices have to be
            // offset by the count so far.
            uint32_t first = static_cast<uint32_t>(m->vertices.size());
            for (Vector2 p : outline) {
                m->vertices.push_back({p.x, y, p.y});
                m->normals.push_back(normal);
                m->uv.push_back({p.x / width + 0.5f, p.y / length + 0.5f});
            }
            const uint32_t tris[][3] = {{0, 6, 2}, {0, 2, 1}, {5, 4, 3}}; // shaft, then head
            for (const auto& t : tris) {
                Vector3 a = m->vertices[first + t[0]], b = m->vertices[first + t[1]],
                        c = m->vertices[first + t[2]];
                // If the triangle's own normal points against the wanted one, its last two corners
                // are swapped. That lets one index table serve both the upward and the downward
                // face.
                bool along = Vec3::Dot(Vec3::Cross(b - a, c - a), normal) > 0.0f;
                m->triangles.insert(m->triangles.end(), {first + t[0], first + (along ? t[1] : t[2]),
                                                         first + (along ? t[2] : t[1])});
            }
        };
        float h = thickness * 0.5f;
        face(h, Vec3::up);
        // Without thickness the arrow is a single upward face, enough for road paint; the
        // underside and walls are added only for a solid one.
        if (thickness > 0.0f) {
            face(-h, Vec3::down);
            for (size_t i = 0; i < n; ++i) {
                Vector2 a = outline[i], b = outline[(i + 1) % n];
                // The edge turned a quarter clockwise points outwards on an anticlockwise outline.
                // The tail edge runs along +X and so gets -Z.
                Vector3 out = Vec3::Normalized(Vector3(b.y - a.y, 0.0f, a.x - b.x));
                // Each wall has four vertices of its own, since sharing them with a neighbour
                // would force one normal on two directions and blur the edge.
                uint32_t first = static_cast<uint32_t>(m->vertices.size());
                for (Vector3 v : {Vector3(a.x, -h, a.y), Vector3(b.x, -h, b.y), Vector3(b.x, h, b.y),
                                  Vector3(a.x, h, a.y)}) {
                    m->vertices.push_back(v);
                    m->normals.push_back(out);
                    m->uv.push_back({0.5f, 0.5f});
                }
                Vector3 p0 = m->vertices[first], p1 = m->vertices[first + 1], p2 = m->vertices[first + 2];
                bool along = Vec3::Dot(Vec3::Cross(p1 - p0, p2 - p0), out) > 0.0f;
                if (along)
                    m->triangles.insert(m->triangles.end(),
                                        {first, first + 1, first + 2, first, first + 2, first + 3});
                else
                    m->triangles.insert(m->triangles.end(),
                                        {first, first + 2, first + 1, first, first + 3, first + 2});
            }
        }
        m->Apply();
        return m;
    });
}

// Adds only the picture: whoever needs a solid piece adds the collider, so decorative parts such
// as caps and lamps don't block the car.
GameObject* YardKit::Piece(const std::string& name, Transform* parent, Vector3 localPosition,
                           std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, bool castShadows) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(localPosition);
    auto* r = go->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    r->castShadows = castShadows;
    return go;
}

GameObject* YardKit::Paint(const std::string& name, Transform* parent, Vector2 size,
                           std::shared_ptr<Material> material, float height) {
    // The lambda may capture by reference because Shape runs it before returning or not at all.
    auto mesh = Shape(Key("plane", {size.x, size.y}), [&] { return Mesh::Plane(size.x, size.y); });
    GameObject* go = Piece(name, parent, {0.0f, height, 0.0f}, mesh, std::move(material), false);
    go->tag = kNotHurdle;
    go->GetComponent<MeshRenderer>()->receiveShadows = true;
    return go;
}

GameObject* YardKit::Ground(Vector2 size, Transform* parent) {
    // The asphalt repeats once per 8 metres, so a 40 x 24 ground is tiled 5 x 3.
    GameObject* ground = Paint("ground", parent, size,
                               Textured(ProceduralTextures::kAsphalt, {size.x / 8.0f, size.y / 8.0f}), 0.0f);
    // A slab one metre thick sunk by half its height, which puts its top exactly at the ground's
    // surface.
    ground->AddComponent<BoxCollider>(Vector3(size.x, 1.0f, size.y), Vector3(0.0f, -0.5f, 0.0f));
    return ground;
}

GameObject* YardKit::Surroundings(float size, Transform* parent) {
    // The grass is drawn 2 cm below the asphalt so the two don't flicker where they overlap.
    GameObject* grass = Paint("surroundings", parent, {size, size},
                              Textured(ProceduralTextures::kGrass, {size / 5.0f, size / 5.0f}), -0.02f);
    // The object sits at -0.02, so a centre at -0.48 brings the slab's top back to 0, level with
    // the asphalt's collider; a car leaving one for the other meets no step.
    grass->AddComponent<BoxCollider>(Vector3(size, 1.0f, size), Vector3(0.0f, -0.48f, 0.0f));
    return grass;
}

void YardKit::Boundary(BoundaryKind kind, Vector2 groundSize, Transform* parent) {
    if (kind == BoundaryKind::none) return;
    GameObject* edge = GameObject::Create("edge", parent);
    // The sides stand outside the ground with their inner faces on its edge: for a width of 40, hx
    // is 20.15 and the face is at 20.
    float t = 0.3f, hx = groundSize.x * 0.5f + t * 0.5f, hz = groundSize.y * 0.5f + t * 0.5f;
    const GroundPose sides[4] = {{{-hx, 0, 0}, 0}, {{hx, 0, 0}, 0}, {{0, 0, -hz}, 90}, {{0, 0, hz}, 90}};
    // The two sides along Z are longer by a thickness at either end to close the corners, so the
    // two along X need only the ground's width.
    const float lengths[4] = {groundSize.y + 2 * t, groundSize.y + 2 * t, groundSize.x, groundSize.x};
    for (int i = 0; i < 4; ++i) {
        ObstacleLayout side;
        side.pose = sides[i];
        // A fence is built as a low wall and gets its own material further down.
        side.kind = kind == BoundaryKind::kerb ? ObstacleKind::kerb : ObstacleKind::wall;
        side.size = {t,
                     kind == BoundaryKind::kerb    ? 0.2f
                     : kind == BoundaryKind::fence ? 1.1f
                                                   : 2.2f,
                     lengths[i]};
        GameObject* go = Obstacle(side, "side[" + std::to_string(i) + "]", edge->transform());
        if (kind == BoundaryKind::kerb) {
            // A car climbs a 20 cm kerb; the yard's edge keeps it in with a taller, unseen face
            // above the kerb, so a run can never leave the yard.
            constexpr float kHold = 1.2f;
            auto* box = go->GetComponent<BoxCollider>();
            box->SetSize({side.size.x, kHold, side.size.z});
            // The object's origin is at half the kerb's height, 0.1, so a centre of 0.5 above it
            // makes the face span 0 to 1.2 from the ground.
            box->SetCenter({0.0f, (kHold - side.size.y) * 0.5f, 0.0f});
        }
        // Swaps the material on this renderer only; the concrete one is shared with other walls
        // and must not be recoloured.
        if (kind == BoundaryKind::fence)
            go->GetComponent<MeshRenderer>()->SetSharedMaterial(
                Plain("Fence", {0.18f, 0.34f, 0.24f, 1}, 0.0f, 0.3f));
    }
}

GameObject* YardKit::Obstacle(const ObstacleLayout& item, const std::string& name, Transform* parent) {
    Vector3 s = item.size;
    // Stripes and concrete are tiled by the longer ground side, so it doesn't matter which axis a
    // piece is laid along.
    float longSide = std::max(s.x, s.z);
    GameObject* go = nullptr;
    switch (item.kind) {
    case ObstacleKind::box:
    case ObstacleKind::wall: {
        auto mesh = BoxMesh(s);
        Color tint = item.kind == ObstacleKind::box ? Color{0.86f, 0.74f, 0.62f, 1} : Color::White();
        // Concrete repeats every 2.5 metres but never less than once: a wall 5 long and 1 high
        // gets 2 x 1.
        go = Piece(name, parent, {}, mesh,
                   Textured(ProceduralTextures::kConcrete,
                            {std::max(1.0f, longSide / 2.5f), std::max(1.0f, s.y / 2.5f)}, tint));
        go->AddComponent<BoxCollider>(s);
        Place(go, item.pose, s.y * 0.5f);
        return go;
    }
    case ObstacleKind::barrier: {
        auto mesh = Shape(Key("barrier", {s.x, s.y, s.z}), [&] { return Mesh::RoundedBox(s, 0.06f); });
        go = Piece(name, parent, {}, mesh,
                   Textured(ProceduralTextures::kHazard, {std::max(1.0f, longSide / 1.2f), 1.0f}));
        go->AddComponent<BoxCollider>(s);
        Place(go, item.pose, s.y * 0.5f);
        return go;
    }
    case ObstacleKind::kerb:
        go = Piece(name, parent, {}, BoxMesh(s),
                   Textured(ProceduralTextures::kKerb, {std::max(1.0f, longSide), 1.0f}));
        go->AddComponent<BoxCollider>(s);
        Place(go, item.pose, s.y * 0.5f);
        return go;
    case ObstacleKind::cone: {
        go = GameObject::Create(name, parent);
        // A cone that isn't loose gets no body here, only its collider.
        if (item.loose) {
            // light enough to knock over; every restart stands it up where it was
            go->AddComponent<Rigidbody>()->SetMass(2.5f);
            go->AddComponent<ResetRotation>();
        }
        auto cone = Shape("cone", [&] { return Mesh::Cone(0.21f, 0.03f, 0.64f, 16); });
        auto orange = Plain("Cone", {1.0f, 0.42f, 0.05f, 1}, 0.15f, 0.4f);
        // The body spans 0.05 to 0.69, resting on the base plate below it.
        Piece("body", go->transform(), {0, 0.37f, 0}, cone, orange);
        Piece("base", go->transform(), {0, 0.025f, 0}, BoxMesh({0.45f, 0.05f, 0.45f}), orange);
        // At the band's height the cone's radius is about 0.10, so 0.13 keeps the band outside it.
        auto band = Shape("coneBand", [&] { return Mesh::Cylinder(0.13f, 0.08f, 16); });
        Piece("band", go->transform(), {0, 0.45f, 0}, band,
              Plain("ConeBand", {0.95f, 0.95f, 0.95f, 1}, 0.2f));
        // The solid box follows the layout's size, while the drawn cone has fixed dimensions.
        go->AddComponent<BoxCollider>(s, Vector3(0.0f, s.y * 0.5f, 0.0f));
        Place(go, item.pose);
        return go;
    }
    case ObstacleKind::gate: {
        // posts just outside the opening and a beam across the top, all striped
        go = GameObject::Create(name, parent);
        // The layout's width is the clear opening: at 3 metres the posts are centred at 1.7 either
        // way, with their inner faces at 1.5.
        float post = 0.4f, x = s.x * 0.5f + post * 0.5f;
        Vector3 postSize{post, s.y, post}, beamSize{s.x + 2 * post, 0.3f, 0.3f};
        auto stripes = Textured(ProceduralTextures::kHazard, {1.0f, std::max(1.0f, s.y / 1.2f)});
        auto beamStripes = Textured(ProceduralTextures::kHazard, {std::max(1.0f, beamSize.x / 1.2f), 1.0f});
        Piece("leftPost", go->transform(), {-x, s.y * 0.5f, 0}, BoxMesh(postSize), stripes);
        Piece("rightPost", go->transform(), {x, s.y * 0.5f, 0}, BoxMesh(postSize), stripes);
        // The beam's top is level with the posts, so the clear height beneath it is 0.3 less than
        // the layout's height.
        Piece("beam", go->transform(), {0, s.y - 0.15f, 0}, BoxMesh(beamSize), beamStripes);
        // Three separate boxes, because one around the whole gate would block the opening.
        go->AddComponent<BoxCollider>(postSize, Vector3(-x, s.y * 0.5f, 0));
        go->AddComponent<BoxCollider>(postSize, Vector3(x, s.y * 0.5f, 0));
        go->AddComponent<BoxCollider>(beamSize, Vector3(0, s.y - 0.15f, 0));
        Place(go, item.pose);
        return go;
    }
    case ObstacleKind::bollard: {
        // The mesh ignores the depth, so the key leaves it out; the width is the diameter.
        auto mesh = Shape(Key("bollard", {s.x, s.y}), [&] { return Mesh::Cylinder(s.x * 0.5f, s.y, 16); });
        go = Piece(name, parent, {}, mesh, Plain("Bollard", {0.95f, 0.75f, 0.1f, 1}, 0.1f, 0.5f));
        go->AddComponent<BoxCollider>(s);
        Place(go, item.pose, s.y * 0.5f);
        return go;
    }
    }
    // Reached when no case matched: the caller still gets an object, though an empty one that
    // isn't placed.
    return GameObject::Create(name, parent);
}

GameObject* YardKit::ParkedCar(const ParkedCarLayout& item, const std::string& name, Transform* parent) {
    CarLook look;
    look.bodyColor = ParkedColour(item.look);
    look.backLightMaterial = parkedBackLights_;
    CarParts parts = CarModel::Build(name, look, parent);
    Place(parts.root, item.pose);
    AddCarBox(parts.root, look);

    // the alarm, and the indicator lamps at the four corners that blink with it
    auto* source = parts.root->AddComponent<AudioSource>();
    // The alarm must stay silent until something triggers it.
    source->playOnAwake = false;
    auto* alarm = parts.root->AddComponent<ParkingCarIndicatorLightsOnCrash>();
    alarm->audioClipAlarmSound = AudioClips::Get("CarAlarm");
    GameObject* lamps = GameObject::Create("indicatorLamps", parts.root->transform());
    auto lampMesh = BoxMesh({0.24f, 0.14f, 0.08f});
    auto amber = Plain("IndicatorLamp", {1.0f, 0.55f, 0.05f, 1}, 1.4f, 0.8f);
    float lampY = look.rideHeight + look.bodyHeight - 0.16f;
    // Lamps are 0.08 deep and centred 0.04 beyond the car's length, so their backs touch its ends.
    // They sit 0.14 in from the sides: at a width of 1.8, x is 0.76 either way.
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f})
            Piece("lamp", lamps->transform(),
                  {x * (look.width * 0.5f - 0.14f), lampY, z * (look.length * 0.5f + 0.04f)}, lampMesh, amber,
                  false);
    // The lamps hang under an object of their own, so they can be switched off while the
    // components on the car's root keep running.
    lamps->SetActive(false);
    auto* blink = parts.root->AddComponent<AlarmLamps>();
    blink->alarm = alarm;
    blink->lamps = lamps;
    return parts.root;
}

GameObject* YardKit::Prop(const PropLayout& item, const std::string& name, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    Transform* t = go->transform();
    switch (item.kind) {
    case PropKind::tree: {
        auto trunk = Shape("trunk", [&] { return Mesh::Cylinder(0.18f, 2.4f, 10); });
        auto lower = Shape("crownLower", [&] { return Mesh::Cone(1.6f, 0.5f, 2.2f, 12); });
        auto upper = Shape("crownUpper", [&] { return Mesh::Cone(1.15f, 0.0f, 2.1f, 12); });
        auto leaves = Plain("Leaves", {0.16f, 0.40f, 0.17f, 1}, 0.0f, 0.05f);
        Piece("trunk", t, {0, 1.2f, 0}, trunk, Plain("Bark", {0.36f, 0.24f, 0.14f, 1}, 0.0f, 0.05f));
        // The crown's parts overlap to hide the joints: the trunk ends at 2.4, the lower cone
        // spans 1.7 to 3.9 and the upper one 3.3 to 5.4.
        Piece("crown", t, {0, 2.8f, 0}, lower, leaves);
        Piece("top", t, {0, 4.35f, 0}, upper, leaves);
        // Only the trunk is solid, so a car can pass under the crown.
        go->AddComponent<BoxCollider>(Vector3(0.5f, 2.4f, 0.5f), Vector3(0, 1.2f, 0));
        break;
    }
    case PropKind::lamp: {
        auto post = Shape("lampPost", [&] { return Mesh::Cylinder(0.08f, 4.6f, 10); });
        auto grey = Plain("LampPost", {0.32f, 0.33f, 0.35f, 1}, 0.0f, 0.5f);
        Piece("post", t, {0, 2.3f, 0}, post, grey);
        // The arm reaches along local +Z, so the pose's yaw decides which side the light hangs
        // over.
        Piece("arm", t, {0, 4.55f, 0.45f}, BoxMesh({0.1f, 0.1f, 1.0f}), grey);
        Piece("head", t, {0, 4.48f, 0.95f}, BoxMesh({0.36f, 0.14f, 0.5f}),
              Plain("LampHead", {1.0f, 0.93f, 0.7f, 1}, 0.9f));
        go->AddComponent<BoxCollider>(Vector3(0.3f, 4.6f, 0.3f), Vector3(0, 2.3f, 0));
        break;
    }
    case PropKind::bush: {
        auto mesh = Shape("bush", [&] { return Mesh::RoundedBox({1.4f, 1.0f, 1.0f}, 0.35f, 3); });
        Piece("leaves", t, {0, 0.5f, 0}, mesh, Plain("Hedge", {0.20f, 0.45f, 0.18f, 1}, 0.0f, 0.05f));
        go->AddComponent<BoxCollider>(Vector3(1.4f, 1.0f, 1.0f), Vector3(0, 0.5f, 0));
        break;
    }
    }
    Place(go, item.pose);
    return go;
}

GameObject* YardKit::Marking(const MarkingLayout& item, const std::string& name, Transform* parent) {
    auto paint = Plain("RoadPaint", {0.92f, 0.92f, 0.88f, 1}, 0.05f, 0.1f);
    GameObject* go = nullptr;
    switch (item.kind) {
    case MarkingKind::arrow:
        go = Piece(name, parent, {}, ArrowMesh(item.size.x, item.size.y), paint, false);
        break;
    case MarkingKind::bay:
        go = Paint(name, parent, item.size, Textured(kPlainBay, {1.0f, 1.0f}));
        break;
    case MarkingKind::line:
        go = Paint(name, parent, item.size, paint);
        break;
    }
    // Arrows come from Piece, which sets no tag, so it is set here for the three kinds alike.
    go->tag = kNotHurdle;
    // Arrows and lines lie 6 mm above bay paint, and bays 8 mm above the ground, so overlapping
    // layers don't flicker.
    Place(go, item.pose, item.kind == MarkingKind::bay ? 0.008f : 0.014f);
    return go;
}

GameObject* YardKit::BarrierGate(const BarrierGateLayout& item, const std::string& name, Transform* parent) {
    GameObject* gate = GameObject::Create(name, parent);
    Place(gate, item.pose);
    Transform* g = gate->transform();
    // As with the striped gate, the width is the clear opening and the posts stand outside it.
    float half = item.width * 0.5f, postHeight = 1.2f, x = half + kBarrierPost * 0.5f;
    Vector3 postSize{kBarrierPost, postHeight, kBarrierPost};
    auto stripes = Textured(ProceduralTextures::kHazard, {1.0f, 1.0f});
    for (float side : {-1.0f, 1.0f}) {
        GameObject* post = Piece(side < 0 ? "leftPost" : "rightPost", g, {side * x, postHeight * 0.5f, 0},
                                 BoxMesh(postSize), stripes);
        post->AddComponent<BoxCollider>(postSize);
        // The cap hangs from the post's centre, so half the post plus half the cap's 0.08 sets it
        // right on top.
        Piece("cap", post->transform(), {0, postHeight * 0.5f + 0.04f, 0}, BoxMesh({0.36f, 0.08f, 0.36f}),
              Plain("BarrierCap", {0.85f, 0.1f, 0.08f, 1}, 0.1f, 0.4f));
    }

    // Each arm turns about its post: its object sits at the post's inner face and the arm runs
    // along X towards the middle, leaving a hand's width between the two tips.
    Animator* animators[2] = {};
    // Each arm stops 6 cm short of the middle: in a 6 metre opening it is 2.94 long and the tips
    // are 12 cm apart.
    float armLength = half - 0.06f;
    Vector3 armSize{armLength, 0.12f, 0.12f};
    auto armStripes = Textured(ProceduralTextures::kHazard, {std::max(1.0f, armLength / 0.6f), 1.0f});
    for (int i = 0; i < 2; ++i) {
        float side = i == 0 ? -1.0f : 1.0f; // -1: the left post, its arm reaching +X
        GameObject* arm = GameObject::Create("barrierArm", g);
        arm->transform()->SetLocalPosition({side * half, kBarrierArmHeight, 0});
        // The arm's box is shifted off its pivot by half its length, so turning the object swings
        // the arm about the post instead of its own middle.
        Vector3 centre{-side * armLength * 0.5f, 0, 0};
        Piece("stripes", arm->transform(), centre, BoxMesh(armSize), armStripes);
        arm->AddComponent<BoxCollider>(armSize, centre);
        // a moving collider needs a body for the physics to follow it
        AddKinematicBody(arm);
        auto* animator = arm->AddComponent<Animator>();
        float lift = -side; // the left arm lifts turning anticlockwise about +Z
        // Opening and closing share the lift sign and differ only in the target angle, with 0 as
        // the level, closed arm.
        animator->OnBool(
            "boolBarrierOpen", true,
            Swing("barrierOpen", arm->transform(), lift, kBarrierRaisedDegrees, kBarrierSwingSeconds));
        animator->OnBool("boolBarrierClose", true,
                         Swing("barrierClose", arm->transform(), lift, 0.0f, kBarrierSwingSeconds));
        arm->AddComponent<ResetRotation>();
        animators[i] = animator;
    }

    GameObject* trigger = GameObject::Create("barrierTrigger", g);
    trigger->tag = kNotHurdle;
    float height = 2.5f;
    // A trigger detects cars without stopping them. It spans the opening and both posts, and
    // reaches the trigger depth to either side of the gate, so it works from both directions.
    trigger
        ->AddComponent<BoxCollider>(Vector3(item.width + 2 * kBarrierPost, height, 2 * kBarrierTriggerDepth),
                                    Vector3(0, height * 0.5f, 0))
        ->SetIsTrigger(true);
    auto* opener = trigger->AddComponent<BarrierOpener>();
    // The opener needs both animators, left first, which is why it is wired after the arms exist.
    opener->gbBarrier1 = animators[0];
    opener->gbBarrier2 = animators[1];
    return gate;
}

GameObject* YardKit::Traffic(const TrafficLayout& item, const std::string& name, Transform* parent) {
    // The layout's pose goes to this frame and the loop component to the car beneath it, so the
    // route can be laid out and turned as a whole. The frame is what the caller gets back, while
    // the tag, body and collider are on the car.
    GameObject* frame = GameObject::Create(name, parent);
    Place(frame, item.pose);
    CarLook look;
    look.bodyColor = ParkedColour(item.look);
    CarParts parts = CarModel::Build("trafficCar", look, frame->transform());
    GameObject* car = parts.root;
    car->tag = "Traffic";
    AddCarBox(car, look);
    AddKinematicBody(car)->SetMass(1200.0f);
    auto* loop = car->AddComponent<TrafficLoop>();
    loop->shape = {item.size.x, item.size.y, item.cornerRadius};
    loop->speed = item.speed;
    loop->startDistance = item.startDistance;
    // The loop's car size comes from the same look as the model and the collider, so the three
    // stay in step if the look changes.
    loop->carLength = look.length;
    loop->carWidth = look.width;
    return frame;
}
