// Which colliders of the live scene the autopilot plans round.
#include "devtools/autopilot/LevelMap.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"

#include <gtest/gtest.h>

// Every row gets a box with the same dimensions and offset, so the differing answers come from the
// trigger flag, the tag or the place in the hierarchy, not from shape; only the plain wall is
// expected to block.
TEST(LevelMap, PlansRoundWallsButNotTheAICarTriggersOrItsOwnCar) {
    Engine::Reset();
    GameObject* car = GameObject::Create("allPlayerVehicles[0]");
    GameObject* aiCar = GameObject::Create("allAIVehicles[0]");
    aiCar->tag = "AIVehicle";
    // The tag is set on the parent alone, so this row covers a collider on a child of the tagged
    // object.
    GameObject* aiPart = GameObject::Create("bumper", aiCar->transform());
    GameObject* wall = GameObject::Create("wall");
    GameObject* spot = GameObject::Create("spot");
    GameObject* own = GameObject::Create("rearCollider", car->transform());
    struct Case {
        GameObject* object;
        bool trigger;
        bool blocks;
    } cases[] = {{wall, false, true},
                 {aiCar, false, false},
                 {aiPart, false, false},
                 {spot, true, false},
                 {own, false, false}};
    for (const Case& c : cases) {
        auto* box = c.object->AddComponent<BoxCollider>(Vector3(2, 1, 4), Vector3(0, 0.5f, 0));
        box->SetIsTrigger(c.trigger);
        const std::optional<ColliderFootprint> f = LevelMap::FootprintOf(*box);
        // Rows that must not block still need a footprint, and the assert ends the test before an
        // empty optional could be dereferenced below.
        ASSERT_TRUE(f) << c.object->name;
        EXPECT_EQ(LevelMap::Blocks(*box, *f, car->transform(), 0.12f, 1.6f), c.blocks) << c.object->name;
    }
    Engine::Reset();
}
