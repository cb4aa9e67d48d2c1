// A fresh engine per test and a behaviour that writes its lifecycle calls into a shared journal.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// Being inline, this is one vector shared by every test file that includes the header, so entries
// from different recorders land in one order. SetUp empties it for each test.
inline std::vector<std::string> gJournal;

// Each callback appends its label, a dot and its own name, such as "A.Awake". The tests compare
// these strings exactly, and Count and Without rely on the same form.
class Recorder : public Behaviour {
    PARKYARD_BEHAVIOUR(Recorder)
public:
    std::string label = "R";
    int hits = 0;
    // Registers two methods and two fields under string names, so the type can also be reached by
    // name; the strings must stay in step with what callers use.
    static void Describe(TypeBuilder<Recorder>& t) {
        t.Op("Hit", &Recorder::Hit);
        t.Op("Other", &Recorder::Other);
        t.Field("hits", &Recorder::hits);
        t.Field("label", &Recorder::label);
    }
    void Hit() {
        ++hits;
        gJournal.push_back(label + ".Hit");
    }
    void Other() { gJournal.push_back(label + ".Other"); }
    void Awake() override { gJournal.push_back(label + ".Awake"); }
    void OnEnable() override { gJournal.push_back(label + ".OnEnable"); }
    void Start() override { gJournal.push_back(label + ".Start"); }
    void FixedUpdate() override { gJournal.push_back(label + ".FixedUpdate"); }
    void Update() override { gJournal.push_back(label + ".Update"); }
    void LateUpdate() override { gJournal.push_back(label + ".LateUpdate"); }
    void OnDisable() override { gJournal.push_back(label + ".OnDisable"); }
    void OnDestroy() override { gJournal.push_back(label + ".OnDestroy"); }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Log::Clear();
        Log::SetEcho(false);
        // Cleared last, so that anything recorders write while the engine is being reset does not
        // leak into the new test.
        gJournal.clear();
    }
    void TearDown() override { Engine::Reset(); }

    static Recorder* MakeRecorder(const std::string& label, Transform* parent = nullptr) {
        // a build scope lets the label be wired before Awake, as a scene builder would
        Engine::Get().BeginBuild();
        // The object is created and labelled inside the scope; otherwise its first entries would
        // carry the default label "R".
        GameObject* go = GameObject::Create(label, parent);
        Recorder* r = go->AddComponent<Recorder>();
        r->label = label;
        Engine::Get().EndBuild();
        return r;
    }
    // Journal entries of one kind, e.g. only ".Update" lines.
    static int Count(const std::string& entry) {
        int n = 0;
        // The whole entry has to match, label included: "V.Update" is counted, a bare ".Update"
        // would match nothing.
        for (const auto& e : gJournal) n += e == entry;
        return n;
    }
    static std::vector<std::string> Without(const std::vector<std::string>& kinds) {
        std::vector<std::string> out;
        for (const auto& e : gJournal) {
            bool drop = false;
            // Kinds are matched as endings, and the leading dot matters: ".Update" drops
            // "A.Update" but keeps "A.FixedUpdate" and "A.LateUpdate".
            for (const auto& k : kinds) drop |= e.ends_with(k);
            if (!drop) out.push_back(e);
        }
        return out;
    }
    static void Frames(int n) { Engine::Get().RunFrames(n); }
};
