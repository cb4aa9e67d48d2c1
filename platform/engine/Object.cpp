// The slot table behind object handles.
#include "platform/engine/Object.h"

#include "platform/engine/Engine.h"

#include <vector>

namespace {
// Gives each object a numbered slot on construction and returns the slot for reuse on destruction.
// An id pairs the slot's index with its generation, and Resolve yields the object only while both
// still fit.
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct SlotTable {
    std::vector<Slot> slots = std::vector<Slot>(1); // slot 0 stays empty
    std::vector<uint32_t> free;
};

// Never freed: objects may still be torn down by other statics at exit.
SlotTable& Table() {
    static SlotTable* table = new SlotTable;
    return *table;
}
} // namespace

Object::Object() {
    SlotTable& t = Table();
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[index].object = this;
    id_ = {index, t.slots[index].generation};
}

Object::~Object() {
    SlotTable& t = Table();
    Slot& s = t.slots[id_.index];
    s.object = nullptr;
    // Retires old ids before the slot is reused: after {5, 1} dies, the next object there gets {5,
    // 2}, and resolving {5, 1} gives nullptr.
    ++s.generation;
    t.free.push_back(id_.index);
}

Object* Object::Resolve(ObjectId id) {
    SlotTable& t = Table();
    if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

void Object::Destroy(Object* obj, float delaySeconds) {
    if (obj) Engine::Get().ScheduleDestroy(obj, delaySeconds);
}
