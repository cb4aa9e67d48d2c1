// Keeps the Bullet world in step with the components: where each collider lives, the shape and mass of
// each body, the poses in both directions, and the order of work inside one physics step.
#include "platform/physics/PhysicsWorld.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RayFilter.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SweepFilter.h"
#include "platform/physics/VehiclePhysics.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace {
// Collision groups: static things never test against each other, and triggers only see what can move
// into them (Bullet's own groups put kinematic bodies with the static ones, which would hide them from
// static triggers).
enum Group : int {
    kDynamic = 1,
    kStatic = 2,
    kKinematic = 4,
    kStaticTrigger = 8,
    kMovingTrigger = 16,
};
constexpr int kAllGroups = kDynamic | kStatic | kKinematic | kStaticTrigger | kMovingTrigger;

// LayerFilter accepts a pair only when each side's group is in the other side's mask, so one
// refusal is enough. For example, kStatic gets 1 | 16 = 17, and 17 & 8 is 0, so a static collider
// and a static trigger never pair up. Change both masks together when a new pair of groups should
// meet.
constexpr int MaskOf(int group) {
    switch (group) {
    case kStatic:
        return kDynamic | kMovingTrigger;
    case kKinematic:
        return kDynamic | kStaticTrigger | kMovingTrigger;
    case kStaticTrigger:
        return kDynamic | kKinematic | kMovingTrigger;
    default:
        return kAllGroups;
    }
}

// A kinematic body that jumps further than this in one step was placed, not moved: it gets no velocity.
constexpr float kKinematicTeleport = 2.0f;
// Below these speeds for two seconds a body falls asleep (Bullet's defaults would stop a slowly
// rolling ball dead).
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;

// Makes a mirrored scale count as the same size: (-2, 1, 1) and (2, 1, 1) both give (2, 1, 1).
Vector3 Abs(Vector3 v) {
    return Vector3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z));
}

// The quaternions q and -q are the same rotation, so a w near -1 counts as unrotated too. The
// offset limit is on the squared length: 1e-10 allows about 1e-5 units.
bool IsIdentity(const btTransform& t) {
    return t.getOrigin().length2() < 1e-10f && std::fabs(std::fabs(t.getRotation().w()) - 1.0f) < 1e-7f;
}
} // namespace

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed: components freed during static destruction may still unregister.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

// ---------------------------------------------------------------------------------------------------
// The world's life

void PhysicsWorld::EnsureWorld() {
    // An existing world is kept as it is. The parts are created in dependency order: the
    // dispatcher reads the configuration, and the world holds plain pointers to all four.
    if (world_) return;
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get());
    // gravity_ and the ignored layers live in this object, not in the Bullet world, so settings
    // made before a world exists or before a teardown carry over to the next one.
    world_->setGravity(ToBt(gravity_));
    layerFilter_.world = this;
    world_->getPairCache()->setOverlapFilterCallback(&layerFilter_);
    // Static objects sleep; their bounds are refreshed only when code moves them.
    world_->setForceUpdateAllAabbs(false);
    // Serials start again at 1 with each world, so components registered in the same order get the
    // same numbers in every run.
    nextSerial_ = 1;
    // The module stays registered when the world is torn down, and Step returns early while there
    // is no world. The flag keeps a later world from adding the module a second time.
    if (!moduleAdded_) {
        Engine::Get().AddModule(this);
        moduleAdded_ = true;
    }
}

void PhysicsWorld::TearDownIfEmpty() {
    // During a step the world must outlive whatever a callback removes, so nothing is freed here
    // while stepping_ is set; Step calls this again once it has finished.
    if (stepping_ || !world_ || !colliders_.empty() || !bodies_.empty() || !vehicles_.empty()) return;
    contacts_.Clear();
    standalone_.clear();
    // The world goes first because it points to the solver, broadphase and dispatcher; the rest
    // follow in the reverse order of their creation.
    world_.reset();
    solver_.reset();
    broadphase_.reset();
    dispatcher_.reset();
    config_.reset();
}

// ---------------------------------------------------------------------------------------------------
// Registration

void PhysicsWorld::Add(Collider& c) {
    // Registration only queues the collider. It gets its shape and its place in the world at the
    // next Sync, when its transform and the bodies above it are looked up. The list holds a plain
    // pointer, so Remove must run before the collider is freed.
    EnsureWorld();
    c.registered_ = true;
    c.serial_ = nextSerial_++;
    c.homed_ = false;
    colliders_.push_back(&c);
    structureDirty_ = true;
}

void PhysicsWorld::Remove(Collider& c) {
    if (!c.registered_) return;
    // Has to come first: it makes the body or the world let go of this collider's shape and object
    // while both still exist.
    Unhome(c, true);
    c.registered_ = false;
    std::erase(colliders_, &c);
    TearDownIfEmpty();
}

void PhysicsWorld::Add(Rigidbody& rb) {
    EnsureWorld();
    rb.registered_ = true;
    rb.serial_ = nextSerial_++;
    rb.dirty_ = true;
    bodies_.push_back(&rb);
    bodiesDirty_ = true;
    structureDirty_ = true; // colliders below it move into it
}

void PhysicsWorld::Remove(Rigidbody& rb) {
    if (!rb.registered_) return;
    // A vehicle built on this body must let go before the body leaves the world. It stays
    // registered, and the pending flag makes PlaceComponents try to build it again.
    for (VehiclePhysics* v : vehicles_) {
        if (v->body_ == &rb) {
            v->Release();
            vehiclesPending_ = true;
        }
    }
    if (rb.inWorld_) {
        world_->removeRigidBody(rb.body_.get());
        rb.inWorld_ = false;
    }
    // Cleared before the colliders are taken out below: Unhome then only marks the body dirty
    // instead of building it back into the world, and FindBody no longer returns it.
    rb.registered_ = false;
    std::erase(bodies_, &rb);
    // This reaches the solid colliders inside the body and also the triggers riding on it, since
    // both store it in body_. They stay registered without a home, and the next Sync gives them to
    // a body further up or makes them static.
    for (Collider* c : colliders_)
        if (c->body_ == &rb) Unhome(*c, true);
    // the body keeps no pointer to shapes that may go before it
    rb.body_->setCollisionShape(&emptyShape_);
    rb.compound_.reset();
    rb.dirty_ = true;
    contacts_.Forget(rb);
    structureDirty_ = true;
    TearDownIfEmpty();
}

void PhysicsWorld::Add(VehiclePhysics& v) {
    EnsureWorld();
    v.registered_ = true;
    vehicles_.push_back(&v);
    vehiclesPending_ = true;
}

void PhysicsWorld::Remove(VehiclePhysics& v) {
    if (!v.registered_) return;
    v.Release();
    v.registered_ = false;
    std::erase(vehicles_, &v);
    TearDownIfEmpty();
}

void PhysicsWorld::ShapeChanged(Collider& c) {
    // Marked even while the collider is unregistered, so that Home rebuilds the shape when the
    // collider is added later.
    c.shapeDirty_ = true;
    if (c.registered_) shapesDirty_ = true;
}

void PhysicsWorld::TriggerChanged(Collider& c) {
    if (!c.registered_) return;
    // A trigger and a solid collider need different kinds of Bullet object and different groups,
    // so the collider is taken out completely and Home picks the right kind at the next Sync. Its
    // old contact pairs are dropped with it.
    Unhome(c, true);
    structureDirty_ = true;
}

void PhysicsWorld::BodyChanged(Rigidbody& rb) {
    if (!rb.registered_) return;
    rb.dirty_ = true;
    bodiesDirty_ = true;
    // a triangle mesh may join or leave the body with the kinematic flag
    for (Collider* c : colliders_) {
        // Only solid triangle meshes depend on the kinematic flag; Home decides again whether the
        // body may hold them. Their contact pairs are kept, since the collider may come straight
        // back.
        if (c->body_ == &rb && !c->isTrigger_ && c->shape_ && c->shape_->isConcave()) {
            Unhome(*c, false);
            structureDirty_ = true;
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// Placing colliders and building bodies

Rigidbody* PhysicsWorld::FindBody(const Collider& c) {
    // Starts at the collider's own object and climbs, so the nearest registered body wins. Bodies
    // that are not registered are passed over, which lets a collider fall through to one higher
    // up.
    for (Transform* t = c.transform(); t; t = t->parent())
        for (const auto& comp : t->gameObject()->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->registered_) return rb;
    return nullptr;
}

bool PhysicsWorld::ScaleChanged(Collider& c) const {
    // An exact comparison with the scale the shape was built for; flipping the sign of an axis
    // does not count as a change.
    return Abs(c.transform()->lossyScale()) != c.builtScale_;
}

namespace {
// Gives a position and rotation without scale. Scale moves the centre through TransformPoint,
// while the size is already built into the shape by BuildShape.
btTransform ColliderTransform(const Collider& c, Vector3 center) {
    const Transform* t = c.transform();
    return ToBt(t->TransformPoint(center), t->rotation());
}
} // namespace

void PhysicsWorld::BuildShape(Collider& c) {
    c.builtScale_ = Abs(c.transform()->lossyScale());
    // Replaces the previous shape, so the collider must be out of its body and out of the world by
    // now, as Unhome leaves it. The result may be null, which Home checks for.
    c.shape_ = c.CreateShape(c.builtScale_);
    c.shapeDirty_ = false;
}

void PhysicsWorld::Home(Collider& c) {
    Rigidbody* rb = FindBody(c);
    if (c.shapeDirty_ || ScaleChanged(c)) BuildShape(c);
    // Set before the early returns below, so a collider without a usable shape counts as placed
    // and is not tried again on every Sync. A change to its shape, trigger flag or body brings it
    // back here.
    c.homed_ = true;
    c.body_ = rb;
    c.childIndex_ = -1;
    if (!c.shape_) return; // nothing to collide with until its dimensions are set

    if (!c.isTrigger_ && rb) {
        if (c.shape_->isConcave() && !rb->isKinematic_) {
            Log::Warning(
                "Physics: the mesh collider on '" + c.gameObject()->name +
                "' is left out of its rigid body; triangle meshes collide only when static or kinematic");
            return;
        }
        // This index is also the child index in the compound, because BuildBody adds the shapes in
        // the order of this list. ColliderOf relies on the two matching.
        c.childIndex_ = static_cast<int>(rb->colliders_.size());
        rb->colliders_.push_back(&c);
        // The body is only marked here, so several colliders joining it in one Sync cost one
        // rebuild in PlaceComponents.
        rb->dirty_ = true;
        bodiesDirty_ = true;
        return;
    }

    // A static collider or a trigger is its own object. Static ones are rigid bodies without mass,
    // because the vehicle's wheels can only stand on rigid bodies.
    bool isRigid = c.object_ && btRigidBody::upcast(c.object_.get());
    // An object from an earlier placement is reused if it is of the right kind. A rigid body
    // (true) on a trigger (true) is a mismatch, and so is a plain object (false) on a solid
    // collider (false); equal values therefore mean replace.
    if (c.object_ && isRigid == c.isTrigger_) c.object_.reset();
    if (!c.object_) {
        if (c.isTrigger_) {
            c.object_ = std::make_unique<btCollisionObject>();
            c.object_->setCollisionFlags(c.object_->getCollisionFlags() |
                                         btCollisionObject::CF_NO_CONTACT_RESPONSE);
        } else {
            btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, c.shape_.get());
            c.object_ = std::make_unique<btRigidBody>(info);
        }
        // The index tells ColliderOf and BodyOf which type to cast the pointer to, so the two must
        // be set together.
        c.object_->setUserPointer(&c);
        c.object_->setUserIndex(c.isTrigger_ ? kTriggerObject : kStaticObject);
    }
    // The layer is copied at this moment. LayerFilter reads the copy, not the game object.
    c.object_->setUserIndex2(c.gameObject()->layer);
    btCollisionObject* object = c.object_.get();
    object->setCollisionShape(c.shape_.get());
    // Set before the object is added, because Bullet computes its bounds on entry and sleeping
    // objects are not refreshed afterwards. Recording the pose version keeps PushPoses from
    // placing it a second time.
    object->setWorldTransform(ColliderTransform(c, c.shapeCenter()));
    c.syncedVersion_ = c.transform()->poseVersion();

    int group = c.isTrigger_ ? (rb ? kMovingTrigger : kStaticTrigger) : kStatic;
    // a trigger riding on a body must stay awake to see static things; the rest sleep until moved
    object->forceActivationState(group == kMovingTrigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    if (auto* body = btRigidBody::upcast(object))
        world_->addRigidBody(body, group, MaskOf(group));
    else
        world_->addCollisionObject(object, group, MaskOf(group));
    standalone_.push_back(&c);
}

void PhysicsWorld::Unhome(Collider& c, bool forget) {
    if (!c.homed_) return;
    if (c.childIndex_ >= 0) {
        Rigidbody& rb = *c.body_;
        // Later colliders move down one place, so their stored indices must follow: after removing
        // index 1 from 0, 1, 2, the collider that was 2 becomes 1.
        rb.colliders_.erase(rb.colliders_.begin() + c.childIndex_);
        for (size_t i = static_cast<size_t>(c.childIndex_); i < rb.colliders_.size(); ++i)
            rb.colliders_[i]->childIndex_ = static_cast<int>(i);
        c.childIndex_ = -1;
        // rebuilt at once: the body must let go of this collider's shape before the shape can go
        if (rb.registered_ && rb.inWorld_)
            BuildBody(rb);
        else
            rb.dirty_ = true;
    } else if (c.object_ && c.object_->getBroadphaseHandle()) {
        // The world passes rigid bodies on to removeRigidBody from this call, so static colliders
        // and triggers can leave the same way. The object itself is kept for Home to reuse.
        world_->removeCollisionObject(c.object_.get());
        std::erase(standalone_, &c);
    }
    c.homed_ = false;
    c.body_ = nullptr;
    if (forget) contacts_.Forget(c);
}

void PhysicsWorld::BuildBody(Rigidbody& rb) {
    rb.dirty_ = false;
    btRigidBody& body = *rb.body_;
    // Bullet sorts a body into its lists and its collision group when it is added, so the body is
    // taken out before its flags, mass and shape change, and added again at the end.
    if (rb.inWorld_) {
        world_->removeRigidBody(&body);
        rb.inWorld_ = false;
    }
    Transform* t = rb.transform();
    Vector3 pos = t->position();
    Quaternion rot = t->rotation();
    Quaternion inv = glm::inverse(rot);

    // The centre of mass is relative to the body's position, with rotation removed but scale left
    // in. Without a set value it is the volume-weighted mean: volumes 1 and 3 at x = 0 and x = 4
    // give 12 / 4 = 3. If the volumes add up to zero, the plain mean, here 2, avoids a division by
    // zero.
    Vector3 com(0.0f);
    if (rb.centerOfMassSet_) {
        com = rb.centerOfMass_;
    } else if (!rb.colliders_.empty()) {
        Vector3 weighted(0.0f), plain(0.0f);
        float total = 0.0f;
        for (Collider* c : rb.colliders_) {
            Vector3 centre = inv * (c->transform()->TransformPoint(c->shapeCenter()) - pos);
            float w = c->Volume(c->builtScale_);
            weighted += centre * w;
            plain += centre;
            total += w;
        }
        com = total > 0.0f ? weighted / total : plain / static_cast<float>(rb.colliders_.size());
    }
    rb.builtCenterOfMass_ = com;
    // A Bullet body's origin is its centre of mass, not the transform's position, so every shape
    // is placed relative to that point. With the centre at x = 3, a collider at x = 0 becomes a
    // child at x = -3. PushPoses and PullPoses apply the same shift.
    btTransform frame = ToBt(pos + rot * com, rot);
    btTransform toFrame = frame.inverse();

    // One collider centred on the centre of mass is used as it is; anything else goes in a compound.
    btCollisionShape* shape = &emptyShape_;
    std::unique_ptr<btCollisionShape> compound;
    if (rb.colliders_.size() == 1 &&
        IsIdentity(toFrame * ColliderTransform(*rb.colliders_[0], rb.colliders_[0]->shapeCenter()))) {
        shape = rb.colliders_[0]->shape_.get();
    } else if (!rb.colliders_.empty()) {
        auto parts = std::make_unique<btCompoundShape>(false, static_cast<int>(rb.colliders_.size()));
        for (Collider* c : rb.colliders_)
            parts->addChildShape(toFrame * ColliderTransform(*c, c->shapeCenter()), c->shape_.get());
        shape = parts.get();
        compound = std::move(parts);
    }
    body.setCollisionShape(shape);
    rb.compound_ = std::move(compound); // the old compound goes only now that the body let go of it

    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (rb.isKinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    // Must follow the shape, because the inertia is computed from whatever shape the body holds at
    // that moment.
    ApplyMassProperties(rb);
    body.forceActivationState(rb.isKinematic_ || rb.keepAwake_ ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body.setDeactivationTime(0.0f);
    body.setWorldTransform(frame);
    // Matching both transforms stops the next step from reading the placement as motion of a
    // kinematic body.
    body.setInterpolationWorldTransform(frame);
    body.setSleepingThresholds(kSleepLinear, kSleepAngular);
    ApplyDamping(rb);
    ApplyConstraints(rb);

    body.setUserIndex2(rb.gameObject()->layer);
    int group = rb.isKinematic_ ? kKinematic : kDynamic;
    world_->addRigidBody(&body, group, MaskOf(group));
    rb.inWorld_ = true;
    ApplyGravity(rb); // after adding: the world hands its gravity to every body it takes in
    rb.syncedVersion_ = t->poseVersion();
    rb.wroteAsleep_ = false;
}

// Each stage can create work for the next: placing colliders marks bodies dirty, and vehicles are
// built on bodies that must be ready. Changing the order would leave some of that work until a
// later Sync.
void PhysicsWorld::PlaceComponents() {
    if (structureDirty_) {
        structureDirty_ = false;
        for (Collider* c : colliders_) {
            // Catches colliders whose nearest body is now a different one, or none, for example
            // after a body was added between them and their old one.
            if (c->homed_ && FindBody(*c) != c->body_) Unhome(*c, true);
            if (!c->homed_) Home(*c);
        }
    }
    if (shapesDirty_) {
        shapesDirty_ = false;
        for (Collider* c : colliders_) {
            if (c->shapeDirty_ && c->homed_) {
                // The contact pairs are kept, because the collider returns on the next line with
                // only its shape changed.
                Unhome(*c, false);
                Home(*c);
            }
        }
    }
    if (bodiesDirty_) {
        bodiesDirty_ = false;
        for (Rigidbody* rb : bodies_)
            if (rb->dirty_) BuildBody(*rb);
    }
    if (vehiclesPending_) {
        vehiclesPending_ = false;
        // A vehicle that cannot be built yet keeps the flag set and is tried again on each
        // following Sync.
        for (VehiclePhysics* v : vehicles_)
            if (!v->vehicle_ && !v->Build()) vehiclesPending_ = true;
    }
}

void PhysicsWorld::Sync() {
    if (!world_) return;
    // a second round only when a collider's scale changed under a pose set by code
    for (int round = 0; round < 2; ++round) {
        PlaceComponents();
        // If PushPoses finds a new scale it marks the shape dirty and returns true; the second
        // round then rebuilds it in PlaceComponents. The pose versions are recorded by then, so
        // the loop settles.
        if (!PushPoses()) break;
    }
}

// ---------------------------------------------------------------------------------------------------
// Poses

bool PhysicsWorld::PushPoses() {
    bool rescaled = false;
    for (Rigidbody* rb : bodies_) {
        if (!rb->inWorld_) continue;
        Transform* t = rb->transform();
        uint64_t version = t->poseVersion();
        // An unchanged version means no code has moved the transform since the last sync.
        // PullPoses records the version after its own writes, so simulated motion is not pushed
        // back as if code had set it.
        if (version == rb->syncedVersion_) continue;
        rb->syncedVersion_ = version;
        for (Collider* c : rb->colliders_) {
            if (ScaleChanged(*c)) {
                ShapeChanged(*c);
                rescaled = true;
            }
        }
        Quaternion rot = t->rotation();
        btTransform frame = ToBt(t->position() + rot * rb->builtCenterOfMass_, rot);
        btRigidBody& body = *rb->body_;
        if (rb->isKinematic_) {
            // the step works out a kinematic body's velocity from how far it moved
            if ((frame.getOrigin() - body.getWorldTransform().getOrigin()).length() > kKinematicTeleport)
                body.setInterpolationWorldTransform(frame);
            body.setWorldTransform(frame);
        } else {
            body.setWorldTransform(frame);
            body.setInterpolationWorldTransform(frame);
            // A sleeping body would otherwise hang at its new place without falling. Its velocity
            // is left as it was.
            body.activate(true);
            rb->wroteAsleep_ = false;
        }
    }
    for (Collider* c : standalone_) {
        Transform* t = c->transform();
        uint64_t version = t->poseVersion();
        if (version == c->syncedVersion_) continue;
        c->syncedVersion_ = version;
        if (ScaleChanged(*c)) {
            ShapeChanged(*c);
            rescaled = true;
            // No pose is written here: Home places the object along with its new shape in the
            // second round of Sync.
            continue;
        }
        c->object_->setWorldTransform(ColliderTransform(*c, c->shapeCenter()));
        // These objects mostly sleep, and the world skips the bounds of sleeping objects, so
        // without this call queries and pairs would still find the collider at its old place.
        world_->updateSingleAabb(c->object_.get());
    }
    return rescaled;
}

void PhysicsWorld::PullPoses() {
    for (Rigidbody* rb : bodies_) {
        // Kinematic bodies are driven by their transforms, so the simulation must not write to
        // them.
        if (!rb->inWorld_ || rb->isKinematic_) continue;
        const btRigidBody& body = *rb->body_;
        if (!body.isActive()) {
            if (rb->wroteAsleep_) continue;
            rb->wroteAsleep_ = true; // once more: the step that put it to sleep still moved it
        } else {
            rb->wroteAsleep_ = false;
        }
        const btTransform& frame = body.getWorldTransform();
        Quaternion rot = ToGlm(frame.getRotation());
        Transform* t = rb->transform();
        // Undoes the shift made in BuildBody: with the centre of mass at (0, 1, 0) and no
        // rotation, a Bullet origin at y = 5 puts the transform at y = 4.
        t->SetPositionAndRotation(ToGlm(frame.getOrigin()) - rot * rb->builtCenterOfMass_, rot);
        rb->syncedVersion_ = t->poseVersion();
    }
}

// ---------------------------------------------------------------------------------------------------
// The step

void PhysicsWorld::Step(float dt) {
    assert(!stepping_ && "a physics step was started from inside a physics step or its callbacks");
    // Written as a negated comparison so that a NaN step is turned away along with zero and
    // negative ones.
    if (!world_ || !(dt > 0.0f)) return;
    stepping_ = true;
    Sync();
    // The damping factors depend on the step length, so a new length means recomputing them for
    // every body before simulating.
    if (dt != stepSeconds_) {
        stepSeconds_ = dt;
        for (Rigidbody* rb : bodies_)
            ApplyDamping(*rb);
    }
    for (VehiclePhysics* v : vehicles_)
        v->ApplyInputs(dt);
    // With zero substeps Bullet advances exactly once by dt and carries no leftover time into the
    // next call.
    world_->stepSimulation(dt, 0, dt);
    PullPoses();
    for (VehiclePhysics* v : vehicles_)
        v->UpdateWheels();
    // Runs after the poses and wheels are written, so contact callbacks see the transforms as this
    // step left them.
    contacts_.Update(*world_);
    stepping_ = false;
    TearDownIfEmpty(); // a callback may have deactivated the last body
}

// ---------------------------------------------------------------------------------------------------
// Body properties

float PhysicsWorld::DampingFor(float drag, float stepSeconds) {
    // The wanted loss per step is drag times step length. Drag 1 at 0.02 seconds keeps 0.98, so
    // the result is 1 - 0.98^50, about 0.636, and Bullet's power of 0.02 turns that back into
    // 0.98. Negative drag counts as zero, and drag 50 or more at this step stops the body fully.
    float keep = 1.0f - std::max(0.0f, drag) * stepSeconds;
    if (keep <= 0.0f) return 1.0f;
    // Bullet multiplies the velocity by (1 - damping) ^ step
    return 1.0f - std::pow(keep, 1.0f / stepSeconds);
}

void PhysicsWorld::ApplyMassProperties(Rigidbody& rb) {
    btRigidBody& body = *rb.body_;
    if (rb.isKinematic_) {
        body.setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        const btCollisionShape* shape = body.getCollisionShape();
        // The empty shape cannot compute an inertia, so a stand-alone value is used: for a solid
        // ball, 2/5 of the mass times 0.5 squared is 0.1 times the mass.
        if (shape && shape != &emptyShape_)
            shape->calculateLocalInertia(rb.mass_, inertia);
        else
            inertia = btVector3(1, 1, 1) * (0.1f * rb.mass_); // a ball of half a metre
        body.setMassProps(rb.mass_, inertia);
    }
    body.updateInertiaTensor();
}

void PhysicsWorld::ApplyDamping(Rigidbody& rb) {
    rb.body_->setDamping(DampingFor(rb.drag_, stepSeconds_), DampingFor(rb.angularDrag_, stepSeconds_));
}

void PhysicsWorld::ApplyGravity(Rigidbody& rb) {
    btRigidBody& body = *rb.body_;
    if (rb.useGravity_) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBt(gravity_));
    } else {
        // The flag stops the world from handing its own gravity to this body, both when the body
        // is added and when the world's gravity changes.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
}

void PhysicsWorld::ApplyConstraints(Rigidbody& rb) {
    auto keep = [&](RigidbodyConstraints flag) { return HasAny(rb.constraints_, flag) ? 0.0f : 1.0f; };
    btVector3 linear(keep(RigidbodyConstraints::FreezePositionX), keep(RigidbodyConstraints::FreezePositionY),
                     keep(RigidbodyConstraints::FreezePositionZ));
    btVector3 angular(keep(RigidbodyConstraints::FreezeRotationX),
                      keep(RigidbodyConstraints::FreezeRotationY),
                      keep(RigidbodyConstraints::FreezeRotationZ));
    btRigidBody& body = *rb.body_;
    body.setLinearFactor(linear);
    body.setAngularFactor(angular);
    // The factors act on later forces and impulses only, so speed already present along a frozen
    // axis has to be removed here or the body would keep drifting.
    body.setLinearVelocity(body.getLinearVelocity() * linear);
    body.setAngularVelocity(body.getAngularVelocity() * angular);
}

bool PhysicsWorld::LayerFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
        !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
        return false;
    const auto* x = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* y = static_cast<const btCollisionObject*>(b->m_clientObject);
    // Ignored layers apply between solids only; a trigger still notices objects on every layer its
    // group mask lets through.
    if (IsTrigger(x) || IsTrigger(y)) return true;
    return !world->LayersIgnored(LayerOf(x), LayerOf(y));
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        Log::Error("Physics: IgnoreLayerCollision(" + std::to_string(a) + ", " + std::to_string(b) +
                   "): layers run from 0 to 31; nothing changed");
        return;
    }
    const uint32_t bitA = 1u << a, bitB = 1u << b;
    if (ignore) {
        // Both rows are written so the table stays symmetric, and LayersIgnored can answer for
        // either order from a single row.
        ignored_[a] |= bitB;
        ignored_[b] |= bitA;
    } else {
        ignored_[a] &= ~bitB;
        ignored_[b] &= ~bitA;
    }
    if (!world_) return;
    // Pairs already found that now pass through each other are dropped at once; pairs allowed again
    // are found the next time one of the two moves.
    struct Drop : btOverlapCallback {
        const PhysicsWorld* world = nullptr;
        bool processOverlap(btBroadphasePair& pair) override {
            // Returning true tells the pair cache to delete the pair. Using the broadphase's own
            // filter keeps both decisions the same.
            return !world->layerFilter_.needBroadphaseCollision(pair.m_pProxy0, pair.m_pProxy1);
        }
    } drop;
    drop.world = this;
    world_->getPairCache()->processAllOverlappingPairs(&drop, dispatcher_.get());
}

bool PhysicsWorld::LayersIgnored(int a, int b) const {
    return a >= 0 && a < 32 && b >= 0 && b < 32 && (ignored_[a] & (1u << b)) != 0;
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
    gravity_ = gravity;
    if (!world_) return;
    world_->setGravity(ToBt(gravity));
    // The world's own setGravity passes over sleeping bodies, so each body is updated here and
    // then woken; otherwise a resting body would not react to the change.
    for (Rigidbody* rb : bodies_) {
        ApplyGravity(*rb);
        rb->body_->activate(true);
    }
}

// ---------------------------------------------------------------------------------------------------
// Queries

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int part) {
    if (!object) return nullptr;
    switch (object->getUserIndex()) {
    case kBodyObject: {
        auto* rb = static_cast<Rigidbody*>(object->getUserPointer());
        if (rb->colliders_.empty()) return nullptr;
        // `part` is meaningful only when a compound exists. A lone collider used directly as the
        // body's shape is returned whatever the value of `part`.
        if (rb->compound_ && part >= 0 && part < static_cast<int>(rb->colliders_.size()))
            return rb->colliders_[static_cast<size_t>(part)];
        return rb->colliders_[0];
    }
    case kStaticObject:
    case kTriggerObject:
        return static_cast<Collider*>(object->getUserPointer());
    default:
        return nullptr;
    }
}

Rigidbody* PhysicsWorld::BodyOf(const btCollisionObject* object) {
    switch (object->getUserIndex()) {
    case kBodyObject:
        return static_cast<Rigidbody*>(object->getUserPointer());
    case kTriggerObject:
        // This is null for a trigger that rides on no body.
        return static_cast<Collider*>(object->getUserPointer())->body_;
    default:
        return nullptr;
    }
}

bool PhysicsWorld::IsTrigger(const btCollisionObject* object) {
    return object->getUserIndex() == kTriggerObject;
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                           int layerMask, bool hitTriggers, const Rigidbody* ignoreBody) {
    if (!world_) return false;
    Sync();
    return RayTest(origin, direction, hit, maxDistance, {layerMask, hitTriggers, ignoreBody});
}

void PhysicsWorld::Raycasts(std::span<const Ray> rays, std::span<RaycastHit> hits, std::span<bool> found,
                            float maxDistance, int layerMask, bool hitTriggers, const Rigidbody* ignoreBody) {
    assert(hits.size() == rays.size() && found.size() == rays.size() && "one hit and one flag per ray");
    // The assert disappears in release builds, so the shortest span limits the loop there. The
    // flags are cleared before the world check, which leaves them false when there is no world.
    const size_t count = std::min({rays.size(), hits.size(), found.size()});
    std::fill(found.begin(), found.end(), false);
    if (!world_) return;
    // One Sync serves the whole batch, which is why the loop calls RayTest instead of Raycast.
    Sync();
    const QueryRules rules{layerMask, hitTriggers, ignoreBody};
    for (size_t i = 0; i < count; ++i)
        found[i] = RayTest(rays[i].origin, rays[i].direction, hits[i], maxDistance, rules);
}

bool PhysicsWorld::RayTest(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                           const QueryRules& rules) {
    float length = Vec3::Magnitude(direction);
    if (length < 1e-6f || !(maxDistance > 0.0f)) return false;
    maxDistance = std::min(maxDistance, Physics::MaxRayDistance);
    btVector3 from = ToBt(origin);
    // Dividing by the length lets callers pass directions that are not normalized: (0, 0, 2) with
    // a distance of 10 is scaled by 5 and ends 10 units away. A hit fraction of 0.25 then gives a
    // distance of 2.5. On a miss `hit` is left untouched.
    btVector3 to = ToBt(origin + direction * (maxDistance / length));
    RayFilter ray(from, to, rules);
    world_->rayTest(from, to, ray);
    if (!ray.hasHit()) return false;
    hit.point = ToGlm(ray.m_hitPointWorld);
    hit.normal = Vec3::Normalized(ToGlm(ray.m_hitNormalWorld));
    hit.distance = ray.m_closestHitFraction * maxDistance;
    hit.collider = ray.collider;
    return true;
}

namespace {
// The first solid `shape` touches as it sweeps, turned by `rotation`, from `from` to `to`.
bool Sweep(btCollisionWorld& world, const btConvexShape& shape, const btQuaternion& rotation,
           const btVector3& from, const btVector3& to, const QueryRules& rules, float maxDistance,
           RaycastHit& hit) {
    // Both ends share one rotation, so the shape slides without turning. The distance reported is
    // how far it travelled before touching, not the distance from its start to the contact point.
    btTransform start(rotation, from), end(rotation, to);
    SweepFilter sweep(from, to, rules);
    world.convexSweepTest(&shape, start, end, sweep);
    if (!sweep.hasHit() || !sweep.collider) return false;
    hit.point = ToGlm(sweep.m_hitPointWorld);
    hit.normal = Vec3::Normalized(ToGlm(sweep.m_hitNormalWorld));
    hit.distance = sweep.m_closestHitFraction * maxDistance;
    hit.collider = sweep.collider;
    return true;
}
} // namespace

bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                              float maxDistance, int layerMask, const Rigidbody* ignoreBody) {
    if (!world_) return false;
    float length = Vec3::Magnitude(direction);
    // Bad input is turned away before Sync, so such a call leaves the world untouched. The negated
    // comparisons also refuse NaN.
    if (length < 1e-6f || !(maxDistance > 0.0f) || !(radius > 0.0f)) return false;
    Sync();
    maxDistance = std::min(maxDistance, Physics::MaxRayDistance);
    btSphereShape sphere(radius);
    return Sweep(*world_, sphere, btQuaternion::getIdentity(), ToBt(origin),
                 ToBt(origin + direction * (maxDistance / length)), {layerMask, false, ignoreBody},
                 maxDistance, hit);
}

bool PhysicsWorld::BoxCast(Vector3 center, Vector3 halfExtents, Quaternion orientation, Vector3 direction,
                           RaycastHit& hit, float maxDistance, int layerMask, const Rigidbody* ignoreBody) {
    if (!world_) return false;
    float length = Vec3::Magnitude(direction);
    // Every half extent must be positive, so a flat box finds nothing rather than being swept as a
    // plane.
    if (length < 1e-6f || !(maxDistance > 0.0f) ||
        !(halfExtents.x > 0.0f && halfExtents.y > 0.0f && halfExtents.z > 0.0f))
        return false;
    Sync();
    maxDistance = std::min(maxDistance, Physics::MaxRayDistance);
    // the box's margin lies inside the half extents: it is the size asked
    btBoxShape box(ToBt(halfExtents));
    return Sweep(*world_, box, ToBt(orientation), ToBt(center),
                 ToBt(center + direction * (maxDistance / length)), {layerMask, false, ignoreBody},
                 maxDistance, hit);
}
