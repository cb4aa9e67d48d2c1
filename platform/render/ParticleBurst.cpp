// Burst pieces are ordinary child objects with a shared box mesh and one shared material per colour,
// so a burst of any size draws in a few instanced calls.
#include "platform/render/ParticleBurst.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <map>
#include <tuple>

// Throws a fixed pool of small boxes from an emitter and moves them by hand each frame, without
// physics bodies. Build creates the pieces hidden and must run before OnEnable, which launches
// only the pieces that exist. Update then ages each piece, applies gravity, drag and spin, and at
// the end of its life either launches it again or hides it. A piece's age drives all of this, and
// a negative age means it is still waiting to start. The random numbers come from one seeded state
// that OnEnable resets.
PARKYARD_REGISTER(ParticleBurst);

namespace {

std::shared_ptr<Mesh> PieceMesh(Vector3 size) {
    // Bursts with equal piece sizes get the same mesh object, which instancing relies on; the
    // cache keeps it alive for the rest of the run.
    static std::map<std::tuple<float, float, float>, std::shared_ptr<Mesh>> cache;
    auto& m = cache[{size.x, size.y, size.z}];
    if (!m) m = Mesh::Box(size);
    return m;
}

std::shared_ptr<Material> PieceMaterial(Color c, float glow) {
    static std::map<std::tuple<float, float, float, float>, std::shared_ptr<Material>> cache;
    // Alpha is not part of the key, so colours that differ only in alpha share the material made
    // first.
    auto& m = cache[{c.r, c.g, c.b, glow}];
    if (!m) {
        m = std::make_shared<Material>("BurstPiece", c);
        m->emissionColor = {c.r * glow, c.g * glow, c.b * glow, 1.0f};
        m->smoothness = 0.5f;
    }
    return m;
}

} // namespace

void ParticleBurst::Build() {
    for (Piece& p : pieces_)
        if (p.object) Object::Destroy(p.object);
    pieces_.assign(static_cast<size_t>(std::max(settings.count, 0)), {});
    auto mesh = PieceMesh(settings.pieceSize);
    for (size_t i = 0; i < pieces_.size(); ++i) {
        // Colours are dealt out in turn: with 6 colours, piece 7 gets colour 1, and 60 pieces give
        // 10 of each.
        Color c = settings.colors.empty() ? Color::White() : settings.colors[i % settings.colors.size()];
        GameObject* go = GameObject::Create("piece", transform());
        auto* r = go->AddComponent<MeshRenderer>(mesh, PieceMaterial(c, settings.glow));
        r->castShadows = false;
        go->SetActive(false);
        pieces_[i].object = go;
    }
}

// Looping pieces still waiting for their start are marked alive but inactive, so they are not
// counted.
int ParticleBurst::livePieces() const {
    return static_cast<int>(std::count_if(pieces_.begin(), pieces_.end(), [](const Piece& p) {
        return p.alive && p.object && p.object->activeSelf();
    }));
}

float ParticleBurst::Unit() {
    // xorshift32: small, fast and good enough for where a piece of confetti lands
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly, so the result runs from 0 up to but never reaching 1.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleBurst::Launch(Piece& p, float startAge) {
    auto spread = [this](float half) { return (Unit() * 2.0f - 1.0f) * half; };
    const ParticleBurstSettings& s = settings;
    p.age = startAge;
    // Lives vary from 0.75 to 1.25 times the lifetime, so 2.2 seconds becomes 1.65 to 2.75 and the
    // pieces don't all vanish together.
    p.life = s.lifetime * (0.75f + 0.5f * Unit());
    p.velocity =
        s.velocity + Vector3(spread(s.velocitySpread), spread(s.velocitySpread), spread(s.velocitySpread));
    // The small offset leaves a direction to normalise even if all three draws are zero.
    p.spinAxis = Vec3::Normalized(Vector3(spread(1.0f), spread(1.0f), spread(1.0f)) + Vector3(0.01f, 0, 0));
    p.spinSpeed = spread(s.spin);
    p.alive = true;
    Transform* t = p.object->transform();
    t->SetLocalPosition({spread(s.emitBox.x * 0.5f), spread(s.emitBox.y * 0.5f), spread(s.emitBox.z * 0.5f)});
    t->SetLocalRotation(Quat::AngleAxis(spread(180.0f), p.spinAxis));
    t->SetLocalScale(Vec3::one);
    p.object->SetActive(startAge >= 0.0f);
}

void ParticleBurst::OnEnable() {
    // Zero would stay zero through every xorshift step, so seed 0 is replaced by 1.
    state_ = settings.seed ? settings.seed : 1u;
    // A looping burst spreads its pieces' starts over one lifetime, so it rains evenly from the start.
    float n = static_cast<float>(std::max<size_t>(pieces_.size(), 1));
    // With 60 pieces and a lifetime of 2.2, piece 30 starts at age -1.1 and so waits 1.1 seconds.
    // Without looping all start at once.
    for (size_t i = 0; i < pieces_.size(); ++i)
        Launch(pieces_[i], settings.loop ? -settings.lifetime * static_cast<float>(i) / n : 0.0f);
}

void ParticleBurst::Update() {
    float dt = Time::deltaTime();
    if (dt <= 0.0f) return;
    // Velocities and positions are local to the burst, so world down is turned into local space; a
    // tilted burst still falls straight down.
    Vector3 down = transform()->InverseTransformDirection(Vec3::down) * settings.gravity;
    // A drag of 1.6 over 0.02 seconds keeps 0.968 of the speed. The floor at 0 stops a long frame
    // from reversing the motion.
    float keep = std::max(0.0f, 1.0f - settings.drag * dt);
    for (Piece& p : pieces_) {
        if (!p.alive) continue;
        p.age += dt;
        if (p.age < 0.0f) continue;
        if (p.age >= p.life) {
            if (settings.loop) {
                // The time past the end carries over: a life of 2.0 reached at age 2.03 restarts
                // at 0.03, so frame length doesn't delay the loop.
                Launch(p, p.age - p.life);
            } else {
                p.alive = false;
                p.object->SetActive(false);
            }
            continue;
        }
        if (!p.object->activeSelf()) p.object->SetActive(true);
        p.velocity = (p.velocity + down * dt) * keep;
        Transform* t = p.object->transform();
        t->SetLocalPosition(t->localPosition() + p.velocity * dt);
        t->SetLocalRotation(Quat::AngleAxis(p.spinSpeed * dt, p.spinAxis) * t->localRotation());
        // the last quarter of a life shrinks the piece away instead of letting it pop out
        float left = (p.life - p.age) / (0.25f * p.life);
        // With a life of 2, age 1.75 gives half size; up to age 1.5 the ratio is 1 or more and is
        // clamped to full size.
        t->SetLocalScale(Vec3::one * std::clamp(left, 0.0f, 1.0f));
    }
}

// Gravity 3.0 against drag 1.6 levels the fall off at about 1.9 units per second. The spread of
// 1.3 is less than the upward 2.0, so each piece starts out rising.
ParticleBurstSettings ParticleBurst::Confetti(uint32_t seed) {
    ParticleBurstSettings s;
    s.count = 60;
    s.lifetime = 2.2f;
    s.loop = true;
    s.emitBox = {3.0f, 0.3f, 2.4f};
    s.velocity = {0.0f, 2.0f, 0.0f};
    s.velocitySpread = 1.3f;
    s.gravity = 3.0f; // paper flutters down slowly
    s.drag = 1.6f;
    s.spin = 540.0f;
    s.pieceSize = {0.09f, 0.012f, 0.06f};
    s.colors = {{0.95f, 0.20f, 0.25f, 1}, {0.20f, 0.60f, 0.95f, 1}, {0.98f, 0.85f, 0.15f, 1},
                {0.30f, 0.85f, 0.35f, 1}, {0.80f, 0.35f, 0.90f, 1}, {1.0f, 0.55f, 0.10f, 1}};
    s.glow = 0.35f;
    s.seed = seed;
    return s;
}

// Here the spread of 2.6 exceeds the upward 2.2, so some pieces start downwards.
ParticleBurstSettings ParticleBurst::Sparks(uint32_t seed) {
    ParticleBurstSettings s;
    s.count = 18;
    s.lifetime = 0.7f;
    s.loop = false;
    s.emitBox = {0.15f, 0.15f, 0.15f};
    s.velocity = {0.0f, 2.2f, 0.0f};
    s.velocitySpread = 2.6f;
    s.gravity = 9.81f;
    s.drag = 0.8f;
    s.spin = 720.0f;
    s.pieceSize = {0.07f, 0.07f, 0.07f};
    s.colors = {{1.0f, 0.78f, 0.25f, 1}, {1.0f, 0.95f, 0.7f, 1}, {0.45f, 0.42f, 0.40f, 1}};
    s.glow = 1.2f;
    s.seed = seed;
    return s;
}

void ParticleBurst::Describe(TypeBuilder<ParticleBurst>& t) {
    t.Property("livePieces", [](const ParticleBurst& b) { return Value(b.livePieces()); });
}
