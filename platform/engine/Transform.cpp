// Local and world poses and the hierarchy's links. World values are composed on demand from the
// parents; yards are small and shallow, so no cache is kept.
#include "platform/engine/Transform.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace {
// Each transform stores only its local pose. World reads climb the parent chain on every call, and
// world writes are turned into local values through the parent's inverse before they are stored.
// Every pose write ends in Touch, which stamps the transform from this one shared counter, so
// poseVersion can spot a change anywhere up the chain by taking the largest stamp. SetParent
// leaves the relinking to the engine and then repairs the local pose.
uint64_t gPoseCounter = 0;
}

void Transform::Touch() { version_ = ++gPoseCounter; }

uint64_t Transform::poseVersion() const {
    uint64_t v = version_;
    // The shared counter makes the maximum work. With this transform at 5 and its parent at 9 the
    // answer is 9, and the next change to either is stamped above 9. Separate counters could hide
    // a change on the lower one.
    for (const Transform* p = parent_; p; p = p->parent_) v = std::max(v, p->version_);
    return v;
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Touch();
}

void Transform::SetLocalRotation(Quaternion q) {
    // Kept at unit length so that repeated small turns don't drift into a rotation that also
    // scales.
    localRotation_ = glm::normalize(q);
    Touch();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    Touch();
}

Matrix4 Transform::localToWorldMatrix() const {
    // Read right to left: scale, then rotate, then move. With scale 2, no rotation and position
    // (5, 0, 0), the local point (1, 0, 0) lands at (7, 0, 0).
    Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(Matrix4(1.0f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

// Needs non-zero scales all the way up, as a flattened matrix has no inverse.
Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::TransformPoint(Vector3 p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1.0f)); }

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f));
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Touch();
}

Quaternion Transform::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(Quaternion q) {
    q = glm::normalize(q);
    // World rotation is parent * local, so the parent's inverse has to go on the left.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
    Touch();
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

// Multiplies axis by axis and ignores rotation, so it is exact only while no turned child sits
// under an unevenly scaled parent.
Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // Starts at this transform itself, so it counts as its own child; SetParent relies on that to
    // refuse itself as parent.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>* list = nullptr;
    if (parent_) list = &parent_->children_;
    // A root has no parent list, so its place comes from the scene's root objects.
    if (!list) {
        const auto& roots = gameObject()->scene()->rootObjects();
        auto it = std::find(roots.begin(), roots.end(), gameObject());
        return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
    }
    auto it = std::find(list->begin(), list->end(), this);
    return static_cast<int>(it - list->begin());
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    // For "a/b" the first pass matches "a" and leaves "b", the second matches "b" and leaves
    // nothing. An empty path returns this transform, and among siblings of the same name the first
    // wins.
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->children_)
            if (c->gameObject()->name == part) {
                next = c;
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // A loop in the hierarchy would keep every walk up the parents from ending.
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("SetParent refused: '" + newParent->gameObject()->name + "' is below '" + gameObject()->name +
                   "'");
        return;
    }
    // The world pose must be read before the relinking, while parent_ is still the old parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    Engine::Get().Reparent(*this, newParent);
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
        localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * worldRot) : worldRot;
        // A world scale of 6 under a parent scale of 2 becomes a local 3. Where the parent's scale
        // is 0 the world value is stored as it is, to avoid dividing by zero.
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1.0f);
        localScale_ = Vector3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                              ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
    }
    // Needed even when the local pose is kept, because the new parent can still change the world
    // pose.
    Touch();
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    Vector3 dir = worldPosition - position();
    // A target at nearly the same point gives no direction, so the rotation stays as it was.
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(Quat::LookRotation(dir, worldUp));
}

void Transform::Rotate(Vector3 eulers, Space relativeTo) {
    Quaternion q = Quat::Euler(eulers);
    // Multiplying on the right turns about the object's own axes; on the left, about the world's.
    if (relativeTo == Space::Self) SetLocalRotation(localRotation_ * q);
    else SetRotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo) {
    Quaternion q = Quat::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self) SetLocalRotation(localRotation_ * q);
    else SetRotation(q * rotation());
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
    // TransformDirection only rotates, so scale doesn't stretch the distance moved.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}
