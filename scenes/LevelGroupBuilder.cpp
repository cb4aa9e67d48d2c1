// Level groups from layouts.
#include "scenes/LevelGroupBuilder.h"

#include "gameplay/GameComplete.h"
#include "gameplay/LevelDesignDetails.h"
#include "gameplay/ParkingPointController.h"
#include "gameplay/LevelLoadNotice.h"
#include "scenes/UiBuilder.h"
#include "scenes/UiSprites.h"

#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"

#include <algorithm>
#include <cassert>
#include <string_view>
#include <utility>

namespace {

// Places an object in its parent's frame, so a layout's poses are relative to the level group.
// Only the yaw comes from the layout; pitch and roll are set to zero, which keeps everything
// placed this way upright.
void SetPose(GameObject* go, const GroundPose& pose) {
    go->transform()->SetLocalPosition(pose.position);
    go->transform()->SetLocalEulerAngles({0.0f, pose.yaw, 0.0f});
}

// Gives siblings distinct names by appending the list position: "parkedCar" and 2 make
// "parkedCar[2]".
std::string Indexed(std::string_view kind, size_t i) {
    return std::string(kind) + "[" + std::to_string(i) + "]";
}

// An obstacle or a prop is named by its kind as level files spell it.
template <NamedEnum E> std::string Indexed(E kind, size_t i) {
    // A value that has no name falls back to "kind", giving for instance "kind[3]", so an unknown
    // value still gets a usable name instead of an empty optional being read.
    return Indexed(EnumName(kind).value_or("kind"), i);
}

} // namespace

// The kit is kept by reference and must outlive the builder. The two materials are shared: spots
// with the same base use the same material object, so a change to its texture shows in all of
// them.
LevelGroupBuilder::LevelGroupBuilder(YardKit& kit, std::shared_ptr<Material> parkingBase1,
                                     std::shared_ptr<Material> parkingBase2)
    : kit_(kit), parkingBase1_(std::move(parkingBase1)), parkingBase2_(std::move(parkingBase2)) {
    // Tests the members, because the parameters have been moved from by now and would read as
    // null.
    assert(parkingBase1_ && parkingBase2_ && "a level group needs both parking-base materials");
}

// Builds the whole group under one root and records in LevelDesignDetails the parts that the run
// needs to find again. The returned component belongs to the group, and the group is switched off
// as the last step.
LevelDesignDetails* LevelGroupBuilder::Build(const std::string& name, const LevelLayout& layout) {
    GameObject* group = GameObject::Create(name);
    Transform* root = group->transform();
    auto* details = group->AddComponent<LevelDesignDetails>();

    kit_.Ground(layout.groundSize, root);
    kit_.Boundary(layout.boundary, layout.groundSize, root);

    GameObject* start = GameObject::Create("startPoint", root);
    SetPose(start, layout.start);
    details->startPoint = start->transform();

    GameObject* spot = Spot(layout.spot, root);
    details->parkingPointController = spot->GetComponent<ParkingPointController>();
    // A layout without a finish line leaves the field at its default, so whoever reads it has to
    // allow for that.
    if (layout.finishLine) details->finishLine = FinishLine(*layout.finishLine, root);

    // Each family of parts gets a parent of its own, made even when its list is empty. The index
    // in a name is the position in the whole list and does not restart per kind: two parts of one
    // kind followed by one of another are numbered 0, 1 and 2.
    Transform* obstacles = GameObject::Create("obstacles", root)->transform();
    for (size_t i = 0; i < layout.obstacles.size(); ++i)
        kit_.Obstacle(layout.obstacles[i], Indexed(layout.obstacles[i].kind, i), obstacles);
    Transform* cars = GameObject::Create("parkedCars", root)->transform();
    for (size_t i = 0; i < layout.parkedCars.size(); ++i)
        kit_.ParkedCar(layout.parkedCars[i], Indexed("parkedCar", i), cars);
    Transform* props = GameObject::Create("props", root)->transform();
    for (size_t i = 0; i < layout.props.size(); ++i)
        kit_.Prop(layout.props[i], Indexed(layout.props[i].kind, i), props);
    Transform* markings = GameObject::Create("markings", root)->transform();
    for (size_t i = 0; i < layout.markings.size(); ++i)
        kit_.Marking(layout.markings[i], Indexed("marking", i), markings);
    Transform* gates = GameObject::Create("barrierGates", root)->transform();
    for (size_t i = 0; i < layout.barrierGates.size(); ++i)
        kit_.BarrierGate(layout.barrierGates[i], Indexed("barrierGate", i), gates);
    Transform* traffic = GameObject::Create("traffic", root)->transform();
    for (size_t i = 0; i < layout.traffic.size(); ++i)
        kit_.Traffic(layout.traffic[i], Indexed("traffic", i), traffic);

    // The yard above is built whether or not there is an error; the notice is added on top of it.
    if (!layout.loadError.empty()) LoadNotice(layout.loadError, root);

    // only the group of the level being played is active
    group->SetActive(false);
    return details;
}

// As a child of the group, the notice appears and disappears with its level, with no switching of
// its own.
GameObject* LevelGroupBuilder::LoadNotice(const std::string& reason, Transform* parent) {
    // A canvas of its own inside the group, drawn over the play screen's controls but below its
    // panels, high enough to leave the level, lives and clock boxes free.
    GameObject* go = GameObject::Create(LevelLoadNotice::kObjectName, parent);
    go->AddComponent<Canvas>()->sortingOrder = 1;
    go->AddComponent<LevelLoadNotice>()->reason = reason;
    Image* card = ui::MakeImage("card", go->transform(), {{0.5f, 1.0f}, {0, -390}, {1240, 250}},
                                ui::colors::kCardColor, UiSprites::kCard);
    card->raycastTarget = false; // the yard's controls stay in reach
    Transform* c = card->transform();
    ui::MakeImage("stripe", c, {{0.5f, 1.0f}, {0, -8}, {1180, 8}}, ui::colors::kRed, UiSprites::kRounded)
        ->raycastTarget = false;
    ui::MakeText("heading", c, {{0.5f, 1.0f}, {0, -52}, {1180, 60}}, LevelLoadNotice::kHeading, 44,
                 ui::colors::kGold)
        ->bold = true;
    ui::MakeText("reason", c, {{0.5f, 0.5f}, {0, -8}, {1180, 92}}, reason, 26, Color::White());
    ui::MakeText("consequence", c, {{0.5f, 0.0f}, {0, 34}, {1180, 40}}, LevelLoadNotice::kConsequence, 28,
                 {0.80f, 0.84f, 0.90f, 1});
    return go;
}

GameObject* LevelGroupBuilder::Spot(const SpotLayout& spot, Transform* parent) {
    GameObject* go = GameObject::Create("parkingPointController", parent);
    SetPose(go, spot.pose);
    // The box is centred half its height up, so it stands on the ground: with a height of 2.5 the
    // centre is at 1.25 and the volume runs from 0 to 2.5.
    auto* trigger = go->AddComponent<BoxCollider>(Vector3(spot.width, kSpotTriggerHeight, spot.length),
                                                  Vector3(0.0f, kSpotTriggerHeight * 0.5f, 0.0f));
    // A trigger reports a car that enters without blocking it, which lets the car drive into the
    // spot.
    trigger->SetIsTrigger(true);
    auto* controller = go->AddComponent<ParkingPointController>();
    controller->allowedDeviationAngle = spot.allowedDeviationAngle;
    controller->allowedDeviationDistance = spot.allowedDeviationDistance;

    Transform* t = go->transform();
    // Base 2 picks the second material; every other number falls back to the first.
    kit_.Paint("parkingBase", t, {spot.width, spot.length}, spot.base == 2 ? parkingBase2_ : parkingBase1_,
               0.01f);
    Vector2 size{spot.width, spot.length};
    // In this size x is the width across the bay and y is its length along the local z axis, which
    // is how Frame reads it.
    controller->wrongParkIndicator1 = Frame("wrongParkIndicator1", t, size, {1.0f, 0.18f, 0.12f, 1});
    controller->wrongParkIndicator2 = Marker("wrongParkIndicator2", t, 3.0f, {1.0f, 0.18f, 0.12f, 1});
    controller->wrongParkIndicator3 = Marker("wrongParkIndicator3", t, 3.0f, {1.0f, 0.72f, 0.10f, 1});
    controller->rightParkIndicator1 = Frame("rightParkIndicator1", t, size, {0.2f, 1.0f, 0.3f, 1});
    controller->reverseParkSign = ReverseSign(t, spot);
    // With these three off, a level opens on the red frame and the amber cone. The red and amber
    // cones hang at the same point, so showing both at once would make them overlap.
    controller->wrongParkIndicator2->SetActive(false);
    controller->rightParkIndicator1->SetActive(false);
    controller->reverseParkSign->SetActive(false);
    return go;
}

// Draws the outline from four thin boxes. The bars carry no colliders, so a car passes through
// them.
GameObject* LevelGroupBuilder::Frame(const std::string& name, Transform* parent, Vector2 size, Color color) {
    GameObject* frame = GameObject::Create(name, parent);
    frame->tag = "NotHurdle";
    float bar = 0.14f, h = 0.04f, y = 0.03f;
    auto glow = kit_.Plain("SpotFrame", color, 0.9f);
    auto sides = kit_.BoxMesh({bar, h, size.y});
    auto ends = kit_.BoxMesh({size.x, h, bar});
    // Pulling each bar in by half its thickness puts its outer face on the rectangle's edge. For a
    // width of 2.8 the side bars sit at 1.33 from the middle, and half of 0.14 more reaches 1.40.
    const std::pair<Vector3, bool> bars[] = {{{-(size.x - bar) * 0.5f, y, 0}, true},
                                             {{(size.x - bar) * 0.5f, y, 0}, true},
                                             {{0, y, -(size.y - bar) * 0.5f}, false},
                                             {{0, y, (size.y - bar) * 0.5f}, false}};
    for (const auto& [position, side] : bars) {
        GameObject* b = GameObject::Create("bar", frame->transform());
        b->transform()->SetLocalPosition(position);
        b->AddComponent<MeshRenderer>(side ? sides : ends, glow)->castShadows = false;
    }
    return frame;
}

// The height lifts the cone and does not stretch it; its shape is fixed below, so markers differ
// in position and colour alone.
GameObject* LevelGroupBuilder::Marker(const std::string& name, Transform* parent, float height, Color color) {
    GameObject* marker = GameObject::Create(name, parent);
    marker->transform()->SetLocalPosition({0.0f, height, 0.0f});
    // a cone stood on its point
    marker->transform()->SetLocalEulerAngles({180.0f, 0.0f, 0.0f});
    auto cone = kit_.Shape("markerCone", [] { return Mesh::Cone(0.45f, 0.0f, 0.8f, 16); });
    marker->AddComponent<MeshRenderer>(cone, kit_.Plain("SpotMarker", color, 0.8f, 0.5f))->castShadows =
        false;
    return marker;
}

GameObject* LevelGroupBuilder::ReverseSign(Transform* parent, const SpotLayout& spot) {
    // A board hanging over the closed end of the bay, facing the way in.
    GameObject* sign = GameObject::Create("reverseParkSign", parent);
    // The closed end is towards positive z. For a bay 5.0 long the sign hangs at 2.2, which is 0.3
    // short of the edge at 2.5.
    sign->transform()->SetLocalPosition({0.0f, 2.3f, spot.length * 0.5f - 0.3f});
    GameObject* board = GameObject::Create("board", sign->transform());
    board->AddComponent<MeshRenderer>(kit_.BoxMesh({1.9f, 0.8f, 0.06f}),
                                      kit_.Plain("SignBoard", {0.10f, 0.32f, 0.80f, 1}, 0.35f));
    // One label per face. The board is 0.06 thick, so its faces lie at 0.03 and the text at 0.05
    // floats just clear of them instead of flickering into the board. The label on the positive
    // side is turned round so that it is not mirrored from there.
    for (float side : {-1.0f, 1.0f}) {
        GameObject* label = GameObject::Create(side < 0 ? "label" : "labelBack", sign->transform());
        label->transform()->SetLocalPosition({0.0f, 0.0f, side * 0.05f});
        if (side > 0) label->transform()->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
        TextMesh* text = label->AddComponent<TextMesh>();
        text->text = "REVERSE";
        text->characterSize = 0.42f;
        text->color = Color::White();
    }
    return sign;
}

GameObject* LevelGroupBuilder::FinishLine(const FinishLineLayout& line, Transform* parent) {
    GameObject* go = GameObject::Create("finishLine", parent);
    SetPose(go, line.pose);
    // The depth is used for both the trigger and the paint, so the strip a driver sees is the
    // strip that counts.
    float depth = 0.6f, height = 2.5f;
    go->AddComponent<BoxCollider>(Vector3(line.width, height, depth), Vector3(0.0f, height * 0.5f, 0.0f))
        ->SetIsTrigger(true);
    go->AddComponent<GameComplete>();
    // The checker repeats once per 2.4 metres of width, with at least one repeat: a 12 metre line
    // gets 5, while a 1.8 metre line gets 1 instead of 0.75.
    kit_.Paint("paint", go->transform(), {line.width, depth},
               kit_.Textured(YardKit::kFinishChecker, {std::max(1.0f, line.width / 2.4f), 1.0f}), 0.016f);
    // shown by the level manager for the AI race only
    go->SetActive(false);
    return go;
}
