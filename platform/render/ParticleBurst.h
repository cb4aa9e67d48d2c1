// A small effect object: a handful of coloured pieces thrown out from its object when it becomes
// active, falling under their own gravity and shrinking away. Confetti over a parked car and the
// sparks of a hit are both such bursts; a looping burst keeps throwing pieces while it stays active.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

class Material;
class Mesh;

struct ParticleBurstSettings {
    int count = 24;                     // pieces alive at once
    float lifetime = 1.0f;              // seconds each piece lives
    bool loop = false;                  // a finished piece starts again while the object is active
    Vector3 emitBox{0.2f, 0.2f, 0.2f};  // size of the box around the object's origin pieces start in, metres
    Vector3 velocity{0.0f, 3.0f, 0.0f}; // mean starting velocity in the object's axes, metres per second
    float velocitySpread = 2.0f;        // each axis adds up to this much either way, metres per second
    float gravity = 9.81f;              // metres per second squared, downwards
    float drag = 1.0f;                  // share of the velocity lost per second
    float spin = 360.0f;                // top spin, degrees per second
    Vector3 pieceSize{0.06f, 0.06f, 0.06f};    // metres
    std::vector<Color> colors{Color::White()}; // each piece takes one, in turn
    float glow = 0.0f;                         // emission as a share of the piece's colour: lit from within
    uint32_t seed = 1;                         // the same seed throws the same pieces
};

class ParticleBurst : public Behaviour {
    PARKYARD_BEHAVIOUR(ParticleBurst)
public:
    ParticleBurstSettings settings;

    // Makes the pieces (inactive) below this object; call once after filling `settings`.
    void Build();
    // Pieces still flying, for tests and the console.
    int livePieces() const;

    void OnEnable() override;
    void Update() override;

    // Confetti in six bright colours, thrown up from a box over a car and fluttering down, looping.
    static ParticleBurstSettings Confetti(uint32_t seed);
    // Sparks and grit thrown up at a point of impact, once.
    static ParticleBurstSettings Sparks(uint32_t seed);

    static void Describe(TypeBuilder<ParticleBurst>& t);

private:
    struct Piece {
        GameObject* object = nullptr;
        Vector3 velocity{0.0f};
        Vector3 spinAxis{0.0f, 1.0f, 0.0f};
        float spinSpeed = 0.0f;
        float age = 0.0f;
        float life = 1.0f;
        bool alive = false;
    };
    void Launch(Piece& p, float startAge);
    float Unit(); // 0 ... 1 from this burst's own generator, so effects never disturb the game's

    std::vector<Piece> pieces_;
    uint32_t state_ = 1;
};
