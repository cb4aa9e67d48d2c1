// Small scenes for the physics tests: ground, boxes, the sample car, and a behaviour that writes down
// every physics notification it gets.
#pragma once

#include "tests/support/SampleCar.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehiclePhysics.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

// Resets the engine around each case, so every case starts with a fresh physics world.
class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Frames of 0.02 s: one fixed step, one physics step each.
    static void Steps(int count);
};

struct EventLog : Behaviour {
    struct Entry {
        std::string kind;  // "CollisionEnter", "CollisionExit", "TriggerEnter", "TriggerExit"
        std::string other; // the other object's name
        std::string otherTag;
        std::vector<ContactPoint> contacts;
    };
    std::vector<Entry> entries;

    void OnCollisionEnter(const Collision& c) override;
    void OnCollisionExit(const Collision& c) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    int Count(const std::string& kind) const;
};

// A ground slab whose top face is at y = 0, 200 m across.
GameObject* MakeGround();
// A box of `size` centred at `position`; static unless `mass` is given.
GameObject* MakeBox(const std::string& name, Vector3 position, Vector3 size, float mass = 0.0f);
