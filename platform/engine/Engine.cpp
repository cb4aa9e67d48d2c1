// The frame loop, object life and death, delayed calls, routines and scene switching.
#include "platform/engine/Engine.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cassert>
#include <functional>

namespace {
// Drives the game one frame at a time and owns the objects, scenes, delayed calls and routines it
// works on. Waking an object enables its behaviours and queues their Start; only started, enabled
// behaviours enter the phase lists. Destruction and scene switches are normally left to the end of
// Step, after the frame's callbacks have returned. Callbacks can change these collections, so the
// loops use ids, copies or live indices and look things up again.
constexpr double kTimeEpsilon = 1e-7;
constexpr double kMaxFrameSeconds = 1.0 / 3.0; // a stalled frame does not turn into a burst of steps
constexpr int kBackgroundLoadFrames = 4;
} // namespace

Engine& Engine::Get() {
    // never freed: module and object teardown at exit would run in an unknowable order
    static Engine* engine = new Engine;
    return *engine;
}

Engine::Engine() {
    activeScene_ = std::make_unique<Scene>("Empty");
    persistentScene_ = std::make_unique<Scene>("DontDestroyOnLoad");
    persistentScene_->persistent_ = true;
}

// Routines and delayed calls go first so none can run into dying objects; the scenes go last
// because DestroyNow still edits their root lists. Registered scenes are kept.
void Engine::Reset() {
    Engine& e = Get();
    for (auto& r : e.routines_) r.handle.destroy();
    e.routines_.clear();
    e.delayedCalls_.clear();
    e.quitRequested_ = false;
    // tear down every root of both scenes, with the usual callbacks
    for (Scene* s : e.loadedScenes()) {
        std::vector<GameObject*> roots = s->roots_;
        for (GameObject* go : roots) e.DestroyNow(*go);
    }
    e.FlushDestroyQueue();
    assert(e.objects_.empty() && "objects left after reset");
    e.objects_.clear();
    e.activeScene_ = std::make_unique<Scene>("Empty");
    e.persistentScene_ = std::make_unique<Scene>("DontDestroyOnLoad");
    e.persistentScene_->persistent_ = true;
    for (auto& l : e.lists_) l.clear();
    for (bool& h : e.listHoles_) h = false;
    e.pendingStarts_.clear();
    e.builtObjects_.clear();
    e.buildDepth_ = 0;
    e.destroyQueue_.clear();
    e.timedDestroys_.clear();
    e.pendingScene_.clear();
    e.backgroundLoad_.reset();
    e.time_ = TimeState{};
}

void Engine::AddModule(EngineModule* module) {
    if (std::find(modules_.begin(), modules_.end(), module) == modules_.end()) modules_.push_back(module);
}

void Engine::RemoveModule(EngineModule* module) { std::erase(modules_, module); }

std::vector<Scene*> Engine::loadedScenes() const { return {activeScene_.get(), persistentScene_.get()}; }

// ---------------------------------------------------------------------------------------------------
// The frame

void Engine::RunFrames(int count) {
    for (int i = 0; i < count && !quitRequested_; ++i)
        Step(kHeadlessFrame);
}

void Engine::Step(double unscaledSeconds) {
    for (EngineModule* m : modules_) m->BeginFrame();

    // time
    double dt = std::clamp(unscaledSeconds, 0.0, kMaxFrameSeconds);
    ++time_.frameCount;
    time_.unscaledDeltaTime = static_cast<float>(dt);
    time_.unscaledTime += dt;
    // While held, or with a zero or negative timeScale, game time stands still but unscaledTime
    // moves on. Fixed steps, delayed calls and timed destruction follow game time.
    double scaled = time_.held ? 0.0 : dt * std::max(0.0f, time_.timeScale);
    time_.deltaTime = static_cast<float>(scaled);
    time_.time += scaled;

    // fixed steps, each followed by the physics step
    RunPendingStarts();
    // Fixed time chases game time in whole steps. With 1/60 s frames and a 0.02 s step, the first
    // frame reaches 0.0167 and runs none, the second reaches 0.0333 and runs one, and six frames
    // give five. The epsilon keeps rounding from pushing a step that is exactly due into the next
    // frame.
    while (time_.fixedTime + time_.fixedDeltaTime <= time_.time + kTimeEpsilon) {
        time_.fixedTime += time_.fixedDeltaTime;
        time_.inFixedStep = true;
        RunPendingStarts();
        RunPhase(0);
        for (EngineModule* m : modules_) m->FixedStep(time_.fixedDeltaTime);
        time_.inFixedStep = false;
    }

    for (EngineModule* m : modules_) m->BeforeUpdate();
    RunPendingStarts();
    RunPhase(1);
    RunDelayedCalls();
    RunRoutines();
    RunPhase(2);
    for (EngineModule* m : modules_) m->Render();

    FlushDestroyQueue();
    if (!pendingScene_.empty()) {
        // Taken out before the switch, so a LoadScene made by a callback during the switch is kept
        // for the next frame.
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        SwitchScene(name);
    } else {
        AdvanceBackgroundLoad();
    }
}

void Engine::RunPendingStarts() {
    // Starts may enable more behaviours; a bounded number of rounds keeps a runaway chain finite
    for (int round = 0; round < 64 && !pendingStarts_.empty(); ++round) {
        // Swapping the queue out lets Start enable other behaviours without disturbing this loop;
        // they form the next round. Anything left after 64 rounds stays queued for the next call.
        std::vector<ObjectId> batch;
        batch.swap(pendingStarts_);
        for (ObjectId id : batch) {
            auto* b = static_cast<Behaviour*>(Object::Resolve(id));
            if (!b) continue;
            // Cleared before the checks so a behaviour that was disabled while waiting can be
            // queued again when it is next enabled.
            b->startQueued_ = false;
            // one destroyed before its first frame (a duplicate that removes itself as it wakes)
            // never starts
            if (b->started_ || !b->enabledInWorld_ || b->gameObject()->destroyPending_) continue;
            // Set before Start so a behaviour that toggles itself inside Start goes straight to
            // the lists and is not queued for a second Start.
            b->started_ = true;
            b->Start();
            if (b->enabledInWorld_) AddToLists(*b);
        }
    }
}

void Engine::RunPhase(int phase) {
    auto& list = lists_[phase];
    // entries appended during the loop run this frame; removed ones leave a null hole
    for (size_t i = 0; i < list.size(); ++i) {
        Behaviour* b = list[i];
        if (!b) continue;
        switch (phase) {
        case 0: b->FixedUpdate(); break;
        case 1: b->Update(); break;
        default: b->LateUpdate(); break;
        }
    }
    // Holes are closed only after the loop, since shifting entries during it would skip some. With
    // [A, null, B], B moves to index 1 and the list shrinks to two; listIndex_ must follow for
    // RemoveFromLists.
    if (listHoles_[phase]) {
        size_t out = 0;
        for (Behaviour* b : list) {
            if (!b) continue;
            b->listIndex_[phase] = out;
            list[out++] = b;
        }
        list.resize(out);
        listHoles_[phase] = false;
    }
}

// Bit p of callbacks_ selects list p: a mask of 6 (binary 110) joins the update and late update
// lists but not fixed update. SIZE_MAX in listIndex_ means not listed, so a repeated call adds
// nothing.
void Engine::AddToLists(Behaviour& b) {
    for (int p = 0; p < 3; ++p) {
        if (!(b.callbacks_ & (1u << p)) || b.listIndex_[p] != SIZE_MAX) continue;
        b.listIndex_[p] = lists_[p].size();
        lists_[p].push_back(&b);
    }
}

// Nulls the slot instead of erasing it, so a RunPhase loop in progress and the stored indices of
// other behaviours stay valid.
void Engine::RemoveFromLists(Behaviour& b) {
    for (int p = 0; p < 3; ++p) {
        if (b.listIndex_[p] == SIZE_MAX) continue;
        lists_[p][b.listIndex_[p]] = nullptr;
        b.listIndex_[p] = SIZE_MAX;
        listHoles_[p] = true;
    }
}

// ---------------------------------------------------------------------------------------------------
// Delayed calls and routines

void Engine::RunDelayedCalls() {
    const double now = time_.time;
    // Due calls are picked up front, so one added by an operation waits for a later frame even
    // with no delay. Pairs sort by due time, then by order number.
    std::vector<std::pair<double, uint64_t>> due;
    for (const DelayedCall& c : delayedCalls_)
        if (!c.cancelled && c.due <= now + kTimeEpsilon) due.push_back({c.due, c.order});
    std::sort(due.begin(), due.end());

    auto find = [this](uint64_t order) -> DelayedCall* {
        for (DelayedCall& c : delayedCalls_)
            if (c.order == order) return &c;
        return nullptr;
    };
    for (const auto& [_, order] : due) {
        DelayedCall* c = find(order);
        if (!c || c->cancelled) continue; // cancelled by an earlier call this frame
        auto* b = static_cast<Behaviour*>(Object::Resolve(c->owner));
        if (!b) {
            c->cancelled = true;
            continue;
        }
        std::string op = c->operation;
        // Updated before the call, because the operation can add calls and leave c dangling. The
        // next time counts from the previous due time, so repeats do not drift. A call due at 1.0
        // and repeating every 0.1 runs once at time 1.35, moves to 1.1 and runs again next frame.
        if (c->repeatRate > 0.0f) c->due += c->repeatRate;
        else c->cancelled = true; // done; swept below
        b->CallOperation(op);
    }
    std::erase_if(delayedCalls_, [](const DelayedCall& c) {
        return c.cancelled || !Object::Resolve(c.owner);
    });
}

Engine::RunningRoutine* Engine::FindRoutine(uint64_t routineId) {
    for (RunningRoutine& r : routines_)
        if (r.id == routineId) return &r;
    return nullptr;
}

// Runs one routine to its next suspension. Destroying a coroutine that is executing is undefined
// behaviour, so while running is set StopRoutine only marks the record, and the clean-up happens
// here after h.resume() returns.
void Engine::ResumeRoutine(uint64_t routineId) {
    RunningRoutine* r = FindRoutine(routineId);
    if (!r || r->stopped) return;
    Routine::Handle h = r->handle;
    r->running = true;
    // Clears the previous wait; if the routine suspends without setting a new one, RunRoutines
    // resumes it on its next pass.
    h.promise().wait = Routine::promise_type::Wait::None;
    h.resume();
    r = FindRoutine(routineId); // the list may have grown while the routine ran
    r->running = false;
    if (r->stopped || h.done()) {
        h.destroy();
        std::erase_if(routines_, [&](const RunningRoutine& x) { return x.id == routineId; });
    }
}

void Engine::RunRoutines() {
    // Ids are gathered first because resuming can start or stop routines. One started during this
    // pass is not resumed again in it.
    std::vector<uint64_t> ids;
    ids.reserve(routines_.size());
    for (const RunningRoutine& r : routines_) ids.push_back(r.id);
    for (uint64_t rid : ids) {
        RunningRoutine* r = FindRoutine(rid);
        if (!r || r->stopped) continue;
        auto* owner = static_cast<Behaviour*>(Object::Resolve(r->owner));
        // An inactive game object ends the routine for good; a disabled behaviour on an active
        // object does not.
        if (!owner || !owner->gameObject()->activeInHierarchy()) {
            StopRoutine(rid);
            continue;
        }
        const auto& p = r->handle.promise();
        bool ready = true;
        switch (p.wait) {
        case Routine::promise_type::Wait::GameSeconds: ready = time_.time + kTimeEpsilon >= p.until; break;
        case Routine::promise_type::Wait::RealSeconds: ready = time_.unscaledTime + kTimeEpsilon >= p.until; break;
        case Routine::promise_type::Wait::Frames: ready = time_.frameCount >= p.frame; break;
        case Routine::promise_type::Wait::None: break;
        }
        if (ready) ResumeRoutine(rid);
    }
}

void Engine::StopRoutine(uint64_t routineId) {
    RunningRoutine* r = FindRoutine(routineId);
    if (!r) return;
    if (r->running) { // stopping itself: freed once it suspends
        r->stopped = true;
        return;
    }
    r->handle.destroy();
    std::erase_if(routines_, [&](const RunningRoutine& x) { return x.id == routineId; });
}

void Engine::StopRoutinesOf(const Behaviour& b) {
    std::vector<uint64_t> ids;
    for (const RunningRoutine& r : routines_)
        if (r.owner == b.id()) ids.push_back(r.id);
    for (uint64_t rid : ids) StopRoutine(rid);
}

// ---------------------------------------------------------------------------------------------------
// Objects, activation and destruction

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    auto t = std::make_unique<Transform>();
    t->gameObject_ = go;
    go->transform_ = t.get();
    go->components_.push_back(std::move(t));
    // This index must match the object's slot in objects_; DestroyNow uses it to remove the object
    // without a search.
    go->storageIndex_ = objects_.size();
    objects_.push_back(std::move(owned));

    if (parent) {
        go->scene_ = parent->gameObject()->scene_;
        go->transform_->parent_ = parent;
        parent->children_.push_back(go->transform_);
        go->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
    } else {
        go->scene_ = activeScene_.get();
        go->scene_->roots_.push_back(go);
        go->activeInHierarchy_ = true;
    }
    if (buildDepth_ > 0) {
        go->activationPending_ = true;
        builtObjects_.push_back(go->id());
    }
    return go;
}

// Awake runs once even if the behaviour is disabled; only OnEnable depends on enabled_. The flags
// are set before the callbacks so a nested call cannot repeat them, and the active state is read
// after Awake, which may change it.
void Engine::WakeComponent(GameObject& go, Component& c) {
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        if (!b->awoken_) {
            b->awoken_ = true;
            b->Awake();
        }
        if (go.activeInHierarchy_ && b->enabled_ && !b->enabledInWorld_) EnableBehaviour(*b);
    } else if (!c.activated_) {
        c.activated_ = true;
        c.OnActivation(true);
    }
}

// Queueing or listing comes before OnEnable, so a behaviour that disables itself there is taken
// out again by DisableBehaviour. startQueued_ keeps one toggled before its Start from being queued
// twice.
void Engine::EnableBehaviour(Behaviour& b) {
    if (b.enabledInWorld_) return;
    b.enabledInWorld_ = true;
    if (b.started_) AddToLists(b);
    else if (!b.startQueued_) {
        b.startQueued_ = true;
        pendingStarts_.push_back(b.id());
    }
    b.OnEnable();
}

// A start still queued is left in place; RunPendingStarts skips it while enabledInWorld_ is false.
void Engine::DisableBehaviour(Behaviour& b) {
    if (!b.enabledInWorld_) return;
    b.enabledInWorld_ = false;
    RemoveFromLists(b);
    b.OnDisable();
}

// Stops where nothing changes: a child with activeSelf_ false stays inactive under an active
// parent, so its subtree is left alone. Objects waiting for EndBuild or destruction get the new
// flag but no callbacks.
void Engine::PropagateActive(GameObject& go, bool parentActive) {
    bool now = go.activeSelf_ && parentActive;
    if (now == go.activeInHierarchy_) return;
    go.activeInHierarchy_ = now;
    if (!go.activationPending_ && !go.destroyPending_) {
        // components may be added or the object flipped again by a callback: re-check as we go
        for (size_t i = 0; i < go.components_.size() && go.activeInHierarchy_ == now; ++i) {
            Component& c = *go.components_[i];
            if (now) {
                WakeComponent(go, c);
            } else if (auto* b = dynamic_cast<Behaviour*>(&c)) {
                StopRoutinesOf(*b);
                DisableBehaviour(*b);
            } else if (c.activated_) {
                c.activated_ = false;
                c.OnActivation(false);
            }
        }
    }
    if (go.activeInHierarchy_ != now) return;
    std::vector<Transform*> children = go.transform_->children_;
    for (Transform* child : children)
        if (Object::Resolve(child->id())) PropagateActive(*child->gameObject(), go.activeInHierarchy_);
}

// An object is listed either in its parent's children_ or in its scene's roots_, so it leaves one
// before joining the other. newParent must not be t or a descendant of it, or walks down the tree
// would not end. Without a parent it stays in its current scene.
void Engine::Reparent(Transform& t, Transform* newParent) {
    GameObject& go = *t.gameObject();
    if (t.parent_) std::erase(t.parent_->children_, &t);
    else std::erase(go.scene_->roots_, &go);
    t.parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(&t);
        if (newParent->gameObject()->scene_ != go.scene_) MoveToScene(go, newParent->gameObject()->scene_);
    } else {
        go.scene_->roots_.push_back(&go);
    }
    PropagateActive(go, newParent ? newParent->gameObject()->activeInHierarchy_ : true);
}

// Only rewrites scene_ through the subtree; the caller keeps the scenes' roots_ lists in step.
void Engine::MoveToScene(GameObject& go, Scene* scene) {
    go.scene_ = scene;
    for (Transform* c : go.transform_->children_) MoveToScene(*c->gameObject(), scene);
}

void Engine::BeginBuild() { ++buildDepth_; }

void Engine::EndBuild() {
    assert(buildDepth_ > 0 && "EndBuild without BeginBuild");
    if (--buildDepth_ > 0) return;
    std::vector<ObjectId> built;
    built.swap(builtObjects_);
    // All pending flags are cleared before any object wakes, so an Awake that activates or
    // deactivates another built object takes effect at once.
    for (ObjectId id : built)
        if (auto* go = static_cast<GameObject*>(Object::Resolve(id))) go->activationPending_ = false;
    for (ObjectId id : built) {
        auto* go = static_cast<GameObject*>(Object::Resolve(id));
        if (!go || go->destroyPending_) continue;
        for (size_t i = 0; i < go->components_.size() && go->activeInHierarchy_; ++i)
            WakeComponent(*go, *go->components_[i]);
    }
}

void Engine::ScheduleDestroy(Object* obj, float delaySeconds) {
    if (delaySeconds > 0.0f) {
        // The delay is in game time, so it stands still while time is held. The object is not
        // marked destroyPending_ until it has passed.
        timedDestroys_.push_back({obj->id(), time_.time + delaySeconds});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        // A game object is queued once. A component has no such mark and may be queued twice,
        // which is why FlushDestroyQueue resolves each id just before use.
        if (go->destroyPending_) return;
        go->destroyPending_ = true;
    } else if (dynamic_cast<Transform*>(obj)) {
        Log::Error("A transform cannot be destroyed on its own; destroy its game object");
        return;
    }
    destroyQueue_.push_back(obj->id());
}

void Engine::FlushDestroyQueue() {
    for (auto it = timedDestroys_.begin(); it != timedDestroys_.end();) {
        if (it->due <= time_.time + kTimeEpsilon) {
            if (Object* o = Object::Resolve(it->target)) ScheduleDestroy(o, 0.0f);
            it = timedDestroys_.erase(it);
        } else {
            ++it;
        }
    }
    // OnDestroy may destroy more; keep going until nothing is queued
    while (!destroyQueue_.empty()) {
        std::vector<ObjectId> batch;
        batch.swap(destroyQueue_);
        for (ObjectId id : batch) {
            Object* o = Object::Resolve(id);
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) DestroyNow(*go);
            else RemoveComponentNow(*static_cast<Component*>(o));
        }
    }
}

// The callbacks of the whole subtree run before anything is freed, so OnDisable, OnDestroy and
// OnDetached can still reach the other objects in it.
void Engine::DestroyNow(GameObject& root) {
    std::vector<GameObject*> tree;
    std::function<void(GameObject*)> collect = [&](GameObject* go) {
        tree.push_back(go);
        for (Transform* c : go->transform_->children_) collect(c->gameObject());
    };
    collect(&root);
    for (GameObject* go : tree) go->destroyPending_ = true;

    // OnDisable for everything that was live, then OnDestroy for everything that woke
    for (GameObject* go : tree)
        for (auto& c : go->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) DisableBehaviour(*b);
    for (GameObject* go : tree) {
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component& c = *go->components_[i];
            if (auto* b = dynamic_cast<Behaviour*>(&c)) {
                StopRoutinesOf(*b);
                if (b->awoken_) b->OnDestroy();
            } else if (c.activated_) {
                c.activated_ = false;
                c.OnActivation(false);
            }
        }
    }
    for (GameObject* go : tree)
        for (auto& c : go->components_) c->OnDetached();

    Transform* t = root.transform_;
    if (t->parent_) std::erase(t->parent_->children_, t);
    else std::erase(root.scene_->roots_, &root);
    t->parent_ = nullptr;

    for (GameObject* go : tree) {
        // Removes by moving the last object into the gap. With five objects and i = 1, slot 4
        // moves to slot 1 and its storageIndex_ becomes 1. The last slot needs no move. The object
        // is freed only when objects_ is consistent again.
        size_t i = go->storageIndex_;
        std::unique_ptr<GameObject> doomed = std::move(objects_[i]);
        if (i + 1 != objects_.size()) {
            objects_[i] = std::move(objects_.back());
            objects_[i]->storageIndex_ = i;
        }
        objects_.pop_back();
        doomed.reset();
    }
}

// Follows the callback order of DestroyNow for a single component. The erase frees c, so it must
// not be used afterwards.
void Engine::RemoveComponentNow(Component& c) {
    GameObject* go = c.gameObject_;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        DisableBehaviour(*b);
        StopRoutinesOf(*b);
        if (b->awoken_) b->OnDestroy();
    } else if (c.activated_) {
        c.activated_ = false;
        c.OnActivation(false);
    }
    c.OnDetached();
    std::erase_if(go->components_, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

// Walks depth first, the active scene before the persistent one. If A matches but is inactive and
// a later B is active, B wins; with no active match A is returned. Objects awaiting destruction
// are skipped, but their children are still visited.
Behaviour* Engine::FindFirstOfType(const TypeInfo& type) const {
    Behaviour* firstAny = nullptr;
    Behaviour* found = nullptr;
    std::function<bool(GameObject*)> walk = [&](GameObject* go) {
        if (!go->destroyPending_) {
            for (const auto& c : go->components_) {
                auto* b = dynamic_cast<Behaviour*>(c.get());
                if (!b || !b->GetType().IsA(type)) continue;
                if (b->isActiveAndEnabled()) {
                    found = b;
                    return true;
                }
                if (!firstAny) firstAny = b;
            }
        }
        for (Transform* child : go->transform_->children_)
            if (walk(child->gameObject())) return true;
        return false;
    };
    for (Scene* s : loadedScenes())
        for (GameObject* root : s->roots_)
            if (walk(root)) return found;
    return firstAny;
}

// ---------------------------------------------------------------------------------------------------
// Scenes

void Engine::SwitchScene(const std::string& name) {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        Log::Error("Scene '" + name + "' is not registered");
        return;
    }
    for (EngineModule* m : modules_) m->SceneUnloading(*activeScene_);
    std::vector<GameObject*> roots = activeScene_->roots_;
    for (GameObject* go : roots)
        if (Object::Resolve(go->id())) DestroyNow(*go);
    // Handles destruction queued by the callbacks above. The old Scene must outlive this, since
    // DestroyNow erases from its roots_.
    FlushDestroyQueue();
    activeScene_ = std::make_unique<Scene>(name);
    SceneBuilder builder = it->second; // the builder may register scenes itself
    // The build scope lets the builder wire its objects before their Awake runs. Awake and
    // OnEnable come before SceneLoaded, while Start waits for RunPendingStarts in the next Step.
    BeginBuild();
    builder(*activeScene_);
    EndBuild();
    for (EngineModule* m : modules_) m->SceneLoaded(*activeScene_);
}

void Engine::AdvanceBackgroundLoad() {
    if (!backgroundLoad_) return;
    // Progress only counts frames. From 0 it goes 0.25, 0.5, 0.75, 1, and the switch happens on
    // the fourth call.
    backgroundLoad_->progress = std::min(1.0f, backgroundLoad_->progress + 1.0f / kBackgroundLoadFrames);
    if (backgroundLoad_->progress < 1.0f) return;
    // Taken out before the switch, so a background load requested during it is not cleared with
    // this one.
    auto op = std::move(backgroundLoad_);
    backgroundLoad_.reset();
    SwitchScene(backgroundScene_);
    op->isDone = true;
}

void SceneManager::Register(const std::string& name, SceneBuilder builder) {
    Engine::Get().builders_[name] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) {
    return Engine::Get().builders_.find(name) != Engine::Get().builders_.end();
}

std::vector<std::string> SceneManager::RegisteredNames() {
    std::vector<std::string> out;
    for (const auto& [n, _] : Engine::Get().builders_) out.push_back(n);
    return out;
}

void SceneManager::LoadScene(const std::string& name) {
    Engine& e = Engine::Get();
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + name + "' is not registered");
        return;
    }
    // The switch waits for the end of Step; another call before then replaces this name.
    e.pendingScene_ = name;
    if (e.backgroundLoad_) { // an immediate load replaces a background one
        // Marked done so code polling the replaced operation does not wait forever.
        e.backgroundLoad_->isDone = true;
        e.backgroundLoad_.reset();
    }
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    Engine& e = Engine::Get();
    auto op = std::make_shared<AsyncOperation>();
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + name + "' is not registered");
        return op;
    }
    if (e.backgroundLoad_) e.backgroundLoad_->isDone = true;
    e.backgroundLoad_ = op;
    e.backgroundScene_ = name;
    return op;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    Engine& e = Engine::Get();
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + name + "' is not registered");
        return false;
    }
    // This load happens inside the call, so an earlier request is dropped or it would replace the
    // new scene later. The active scene's objects are freed before returning, so their callbacks
    // must not call this.
    e.pendingScene_.clear();
    e.backgroundLoad_.reset();
    e.SwitchScene(name);
    return true;
}

Scene* SceneManager::GetActiveScene() { return Engine::Get().activeScene_.get(); }
Scene* SceneManager::persistentScene() { return Engine::Get().persistentScene_.get(); }

void SceneManager::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    Transform* root = obj->transform()->root();
    if (root != obj->transform())
        Log::Warning("DontDestroyOnLoad: '" + obj->name + "' is not a root; keeping its root '" +
                     root->gameObject()->name + "'");
    GameObject* go = root->gameObject();
    Engine& e = Engine::Get();
    if (go->scene_ == e.persistentScene_.get()) return;
    // The erase must come first, because MoveToScene overwrites scene_ and the old roots_ list
    // could no longer be reached through it.
    std::erase(go->scene_->roots_, go);
    e.MoveToScene(*go, e.persistentScene_.get());
    e.persistentScene_->roots_.push_back(go);
}
