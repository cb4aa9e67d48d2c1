// The base of everything that lives in a scene, and the weak handles that outlive it safely.
// Every object takes a slot in one table; a handle holds the slot and its generation, so a handle
// to a destroyed object reads as absent instead of dangling.
#pragma once

#include <cstdint>
#include <string>

struct ObjectId {
    uint32_t index = 0;      // 0 is never a live slot
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
};

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    std::string name;

    ObjectId id() const { return id_; }
    int GetInstanceID() const { return static_cast<int>(id_.index); }

    // Destroys a game object (with everything below it) or removes a component at the end of the
    // frame, or after `delaySeconds` of game time. Destroying twice is harmless; an object destroyed
    // before its first frame never starts.
    static void Destroy(Object* obj, float delaySeconds = 0.0f);

    // The object currently in a slot, if its generation still matches.
    static Object* Resolve(ObjectId id);

protected:
    Object();

private:
    ObjectId id_;
};

// A weak reference: reads as absent (nullptr) once its object has been destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* obj) : id_(obj ? obj->id() : ObjectId{}) {}

    T* Get() const { return id_.index ? static_cast<T*>(Object::Resolve(id_)) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { id_ = {}; }

private:
    ObjectId id_;
};
