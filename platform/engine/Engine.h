// The frame loop and the state behind the engine's static faces (Time, SceneManager, delayed calls,
// routines, deferred destruction). One engine per process; tests call Reset between cases.
//
// A frame, in order: begin-frame hooks (input); time; fixed steps, each FixedUpdate followed by the
// physics hooks; before-update hooks (widget events); Update; due delayed calls and routines; LateUpdate;
// render hooks; deferred destruction; scene switch.
#pragma once

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TypeInfo.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Behaviour;
class Component;
class GameObject;
class Object;
class Scene;
class Transform;

// A part of the platform that takes part in the frame: input, physics, rendering, audio.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void BeginFrame() {}
    // After the fixed steps, just before Update: pointer routing to widgets, as a behaviour would.
    virtual void BeforeUpdate() {}
    // After each fixed step's FixedUpdate calls: the physics step and its notifications.
    virtual void FixedStep(float /*dt*/) {}
    virtual void Render() {}
    // Just before the objects of a scene are destroyed by a switch.
    virtual void SceneUnloading(Scene& /*scene*/) {}
    virtual void SceneLoaded(Scene& /*scene*/) {}
};

class Engine {
public:
    static Engine& Get();
    // Destroys every object and scene, clears time, calls and routines; modules stay registered.
    static void Reset();

    // Runs one frame of `unscaledSeconds` of real time.
    void Step(double unscaledSeconds);
    // Runs frames of the fixed headless length (1/60 s); stops after the frame that asked to quit.
    void RunFrames(int count);
    // Asks every run loop to stop once the current frame is done (the game's quit button). Reset
    // clears it.
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    static constexpr double kHeadlessFrame = 1.0 / 60.0;

    void AddModule(EngineModule* module);
    void RemoveModule(EngineModule* module);

    // Every object of every loaded scene, in creation order of their slots (not stable).
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // All loaded scenes: the active one first, then the persistent one.
    std::vector<Scene*> loadedScenes() const;

    // Inside a build scope, new objects wait for the scope's end before they wake, so a builder can
    // wire references first. Scopes nest.
    void BeginBuild();
    void EndBuild();

    // The first live, not-yet-destroyed behaviour of a type, in scene order.
    Behaviour* FindFirstOfType(const TypeInfo& type) const;

    // Internal faces for the static APIs.
    void ScheduleDestroy(Object* obj, float delaySeconds);
    struct TimeState {
        float timeScale = 1.0f; // the game's own, kept while held
        bool held = false;      // something over the game (a full-screen advert) holds its time at 0
        float deltaTime = 0.0f;
        float unscaledDeltaTime = 0.0f;
        float fixedDeltaTime = 0.02f;
        double time = 0.0;
        double unscaledTime = 0.0;
        double fixedTime = 0.0;
        bool inFixedStep = false;
        int64_t frameCount = 0;
    };
    TimeState& time() { return time_; }

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;
    friend class SceneManager;
    Engine();

    // objects
    GameObject* CreateObject(std::string name, Transform* parent);
    void EnableBehaviour(Behaviour& b);
    void DisableBehaviour(Behaviour& b);
    void AddToLists(Behaviour& b);
    void RemoveFromLists(Behaviour& b);
    void DestroyNow(GameObject& go);
    void RemoveComponentNow(Component& c);
    void MoveToScene(GameObject& go, Scene* scene);
    void Reparent(Transform& t, Transform* newParent);
    void PropagateActive(GameObject& go, bool parentActive);
    void WakeComponent(GameObject& go, Component& c);
    void FlushDestroyQueue();

    // frame steps
    void RunPendingStarts();
    void RunPhase(int phase);
    void RunDelayedCalls();
    void RunRoutines();
    void SwitchScene(const std::string& name);
    void AdvanceBackgroundLoad();

    // delayed calls and routines
    struct DelayedCall {
        ObjectId owner;
        std::string operation;
        double due;
        float repeatRate; // 0: once
        uint64_t order;
        bool cancelled = false;
    };
    struct RunningRoutine {
        ObjectId owner;
        Routine::Handle handle;
        uint64_t id;
        bool running = false;
        bool stopped = false;
    };
    void StopRoutinesOf(const Behaviour& b);
    void ResumeRoutine(uint64_t routineId);
    void StopRoutine(uint64_t routineId);
    RunningRoutine* FindRoutine(uint64_t routineId);

    TimeState time_;
    bool quitRequested_ = false;
    std::vector<EngineModule*> modules_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;
    std::map<std::string, SceneBuilder, std::less<>> builders_;
    std::string pendingScene_;
    std::shared_ptr<AsyncOperation> backgroundLoad_;
    std::string backgroundScene_;

    std::vector<Behaviour*> lists_[3]; // fixed update, update, late update; null slots are holes
    bool listHoles_[3] = {false, false, false};
    std::vector<ObjectId> pendingStarts_;

    int buildDepth_ = 0;
    std::vector<ObjectId> builtObjects_;

    std::vector<ObjectId> destroyQueue_;
    struct TimedDestroy {
        ObjectId target;
        double due;
    };
    std::vector<TimedDestroy> timedDestroys_;

    std::vector<DelayedCall> delayedCalls_;
    uint64_t callOrder_ = 0;
    std::vector<RunningRoutine> routines_;
    uint64_t nextRoutineId_ = 1;
};
