// The pieces a yard is made of, built from a level layout's items: the ground, its edge, obstacles,
// parked cars, props and paint. Pieces of one look share their mesh and material across every level,
// so forty yards cost little more than one and each look draws in one instanced call.
#pragma once

#include "core/LevelLayout.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

class YardKit {
public:
    // Registers the textures the pieces use (painted in code) if they are missing.
    YardKit();

    // The yard's asphalt with its collider, tagged "NotHurdle" like all paint: driving on it is free.
    GameObject* Ground(Vector2 size, Transform* parent);
    // The edge of the yard all round the ground, in the boundary's look.
    void Boundary(BoundaryKind kind, Vector2 groundSize, Transform* parent);
    GameObject* Obstacle(const ObstacleLayout& item, const std::string& name, Transform* parent);
    GameObject* ParkedCar(const ParkedCarLayout& item, const std::string& name, Transform* parent);
    GameObject* Prop(const PropLayout& item, const std::string& name, Transform* parent);
    GameObject* Marking(const MarkingLayout& item, const std::string& name, Transform* parent);
    // Two striped posts, an arm from each that a nearby car swings up ("barrierArm", each with its
    // animator, a kinematic body so a moving arm is still a hurdle, and a pose reset for restarts),
    // and the trigger that opens them ("barrierTrigger"), kBarrierTriggerDepth deep on both sides.
    GameObject* BarrierGate(const BarrierGateLayout& item, const std::string& name, Transform* parent);
    // The loop's frame at the layout pose with a slow car tagged "Traffic" driving it.
    GameObject* Traffic(const TrafficLayout& item, const std::string& name, Transform* parent);

    // Metres of trigger before and after a gate's line: a car at 15 km/h reaching it gives the arms
    // time to clear its roof before its bumper reaches them.
    static constexpr float kBarrierTriggerDepth = 4.5f;
    static constexpr float kBarrierArmHeight = 0.85f; // metres from the ground to the lowered arm's middle
    static constexpr float kBarrierRaisedDegrees = 85.0f;
    static constexpr float kBarrierSwingSeconds = 0.7f; // up or down
    static constexpr float kBarrierPost = 0.4f;         // a post's side, metres
    // The grass beyond every yard, with a collider, so a car that leaves a yard without an edge
    // still has ground under its wheels.
    GameObject* Surroundings(float size, Transform* parent);

    // A flat piece of paint `size` (width, length) metres lying on the ground at `height` metres.
    GameObject* Paint(const std::string& name, Transform* parent, Vector2 size,
                      std::shared_ptr<Material> material, float height = 0.015f);
    // A shared material of one colour; `glow` lights it from within by that share of its colour.
    std::shared_ptr<Material> Plain(const std::string& name, Color color, float glow = 0.0f,
                                    float smoothness = 0.2f);
    // A shared material showing `texture`, repeated `tiling` times across a mesh.
    std::shared_ptr<Material> Textured(const std::string& texture, Vector2 tiling,
                                       Color color = Color::White());
    std::shared_ptr<Mesh> BoxMesh(Vector3 size);
    // The mesh kept under `key`, made by `make` the first time it is asked for.
    std::shared_ptr<Mesh> Shape(const std::string& key, const std::function<std::shared_ptr<Mesh>()>& make);
    // An arrow pointing along +Z, `width` by `length` metres: flat paint when `thickness` is 0,
    // otherwise a solid that many metres thick, centred on its origin.
    std::shared_ptr<Mesh> ArrowMesh(float width, float length, float thickness = 0.0f);

    // Names of textures painted here.
    static constexpr const char* kFinishChecker = "FinishChecker";
    static constexpr const char* kPlainBay = "ParkingBay_Plain";

private:
    // A renderer on a new child of `parent` at a local position.
    GameObject* Piece(const std::string& name, Transform* parent, Vector3 localPosition,
                      std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                      bool castShadows = true);
    std::map<std::string, std::shared_ptr<Mesh>> meshes_;
    std::map<std::string, std::shared_ptr<Material>> materials_;
    std::shared_ptr<Material> parkedBackLights_; // one for every parked car: their lamps never change
};
