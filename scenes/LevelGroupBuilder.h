// Turns a level layout into its level group: the yard with its obstacles (everything but the ground
// and the paint costs a life), barrier gates and traffic, the start point, the parking spot with its
// trigger, indicators and painted base, the AI race's finish line where the layout has one, and the
// notice of a level whose file could not be read.
#pragma once

#include "core/LevelLayout.h"
#include "scenes/YardKit.h"

#include <memory>
#include <string>

class LevelDesignDetails;
class Material;

class LevelGroupBuilder {
public:
    // `parkingBase1` and `parkingBase2` are the shared materials of the parking bases; a layout's
    // spot picks one by its `base`.
    LevelGroupBuilder(YardKit& kit, std::shared_ptr<Material> parkingBase1,
                      std::shared_ptr<Material> parkingBase2);

    // Builds the group as a scene root named `name`, inactive, its parts named after the fields of
    // LevelDesignDetails (startPoint, parkingPointController, finishLine) below it.
    LevelDesignDetails* Build(const std::string& name, const LevelLayout& layout);

    // Height of the spot's trigger volume, metres: a car inside it counts however it bounces.
    static constexpr float kSpotTriggerHeight = 2.5f;

private:
    GameObject* Spot(const SpotLayout& spot, Transform* parent);
    GameObject* FinishLine(const FinishLineLayout& line, Transform* parent);
    // A glowing frame just inside a rectangle of `size` metres on the ground.
    GameObject* Frame(const std::string& name, Transform* parent, Vector2 size, Color color);
    // A floating cone pointing down at the spot, `height` metres up.
    GameObject* Marker(const std::string& name, Transform* parent, float height, Color color);
    GameObject* ReverseSign(Transform* parent, const SpotLayout& spot);
    // The notice of a level whose file could not be used: over the play screen while it plays.
    GameObject* LoadNotice(const std::string& reason, Transform* parent);

    YardKit& kit_;
    std::shared_ptr<Material> parkingBase1_;
    std::shared_ptr<Material> parkingBase2_;
};
