// Lifecycle order across creation, activation, deactivation and destruction.
#include "EngineFixture.h"

using Lines = std::vector<std::string>;

TEST_F(EngineTest, FirstFrameRunsStartBeforeUpdatesAndFixedStepsBeforeUpdate) {
    MakeRecorder("A");
    // Awake and OnEnable run when the build scope closes, before any frame; Start waits for the
    // first frame.
    EXPECT_EQ(gJournal, (Lines{"A.Awake", "A.OnEnable"}));
    gJournal.clear();
    Frames(2); // 2/60 s: the first frame has no fixed step yet, the second has one
    // A fixed step is longer than one frame of 1/60 s but not longer than two, so the first one
    // falls in the second frame and runs ahead of that frame's Update.
    EXPECT_EQ(gJournal, (Lines{"A.Start", "A.Update", "A.LateUpdate", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(EngineTest, StartRunsOnceAcrossDeactivationAndAwakeNeverRepeats) {
    Recorder* a = MakeRecorder("A");
    Frames(1);
    a->gameObject()->SetActive(false);
    a->gameObject()->SetActive(true);
    Frames(1);
    // The per-frame calls are filtered out to leave the one-time ones: the second activation
    // brings another OnEnable but no second Awake or Start.
    EXPECT_EQ(Without({".Update", ".LateUpdate", ".FixedUpdate"}),
              (Lines{"A.Awake", "A.OnEnable", "A.Start", "A.OnDisable", "A.OnEnable"}));
}

TEST_F(EngineTest, BuildScopeDefersAwakeUntilItsEnd) {
    Engine::Get().BeginBuild();
    GameObject* go = GameObject::Create("Late");
    auto* r = go->AddComponent<Recorder>();
    EXPECT_TRUE(gJournal.empty());
    // The label is set after AddComponent and still shows in the Awake entry, which proves that
    // Awake had not run yet.
    r->label = "Wired";
    Engine::Get().EndBuild();
    EXPECT_EQ(gJournal, (Lines{"Wired.Awake", "Wired.OnEnable"}));
}

TEST_F(EngineTest, NestedActivationFollowsTheHierarchy) {
    Recorder* parent = MakeRecorder("P");
    Recorder* child = MakeRecorder("C", parent->transform());
    Recorder* hiddenChild = MakeRecorder("H", parent->transform());
    // H has already woken by now, so its later activation gives OnEnable without a new Awake.
    hiddenChild->gameObject()->SetActive(false);
    gJournal.clear();

    parent->gameObject()->SetActive(false);
    // The parent is told before its child. H was off already and gets no second OnDisable.
    EXPECT_EQ(gJournal, (Lines{"P.OnDisable", "C.OnDisable"}));
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());
    // The child keeps its own active flag while its parent is off, and that flag is what brings it
    // back when the parent returns.
    EXPECT_TRUE(child->gameObject()->activeSelf());

    gJournal.clear();
    hiddenChild->gameObject()->SetActive(true); // parent still off: nothing wakes
    EXPECT_TRUE(gJournal.empty());
    parent->gameObject()->SetActive(true);
    EXPECT_EQ(gJournal, (Lines{"P.OnEnable", "C.OnEnable", "H.OnEnable"}));
}

TEST_F(EngineTest, ObjectCreatedInactiveWakesOnFirstActivation) {
    Engine::Get().BeginBuild();
    GameObject* go = GameObject::Create("I");
    go->AddComponent<Recorder>()->label = "I";
    // Switched off before the scope closes, the object misses its Awake there, and frames alone do
    // not bring it on.
    go->SetActive(false);
    Engine::Get().EndBuild();
    Frames(3);
    EXPECT_TRUE(gJournal.empty());
    go->SetActive(true);
    Frames(1);
    EXPECT_EQ(Without({".Update", ".LateUpdate", ".FixedUpdate"}), (Lines{"I.Awake", "I.OnEnable", "I.Start"}));
}

TEST_F(EngineTest, DisabledBehaviourAwakesButStartsOnlyWhenEnabled) {
    Engine::Get().BeginBuild();
    GameObject* go = GameObject::Create("D");
    auto* r = go->AddComponent<Recorder>();
    r->label = "D";
    r->SetEnabled(false);
    Engine::Get().EndBuild();
    Frames(2);
    // Awake depends on the object being active, not on the behaviour being enabled; OnEnable and
    // Start need both.
    EXPECT_EQ(gJournal, (Lines{"D.Awake"}));
    r->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Without({".LateUpdate", ".FixedUpdate"}), (Lines{"D.Awake", "D.OnEnable", "D.Start", "D.Update"}));
}

TEST_F(EngineTest, DestructionIsDeferredToTheFrameEndAndHandlesThenReadAbsent) {
    Recorder* parent = MakeRecorder("P");
    Recorder* child = MakeRecorder("C", parent->transform());
    Handle<Recorder> hp(parent), hc(child);
    Handle<GameObject> hgo(parent->gameObject());
    // This frame gets Start out of the way, so the journal below holds only the calls of the frame
    // that destroys the objects.
    Frames(1);
    gJournal.clear();

    Object::Destroy(parent->gameObject());
    Object::Destroy(parent->gameObject()); // twice is harmless
    EXPECT_TRUE(hp && hc && hgo) << "still there until the frame ends";
    Frames(1);
    EXPECT_FALSE(hp);
    EXPECT_FALSE(hc);
    EXPECT_FALSE(hgo);
    // The doomed objects still get their full last frame. The child goes with its parent, and both
    // are disabled before either is destroyed. FixedUpdate is left out because whether a step
    // falls in this frame is not the point here.
    EXPECT_EQ(Without({".FixedUpdate"}), (Lines{"P.Update", "C.Update", "P.LateUpdate", "C.LateUpdate", "P.OnDisable", "C.OnDisable",
                               "P.OnDestroy", "C.OnDestroy"}));
    EXPECT_TRUE(Engine::Get().objects().empty());
}

// A duplicate that destroys itself as it wakes (a second music player, say) must not get to start
// and act for the rest of its frame.
TEST_F(EngineTest, ObjectDestroyedBeforeItsFirstFrameNeverStartsOrUpdates) {
    Recorder* r = MakeRecorder("Z");
    Object::Destroy(r->gameObject());
    Frames(2);
    // The object is still disabled and destroyed in the usual order, since it had woken and been
    // enabled, but there is no Start or Update between.
    EXPECT_EQ(gJournal, (Lines{"Z.Awake", "Z.OnEnable", "Z.OnDisable", "Z.OnDestroy"}));
}

TEST_F(EngineTest, DestroyWithDelayWaitsGameTime) {
    Recorder* r = MakeRecorder("T");
    Handle<Recorder> h(r);
    Object::Destroy(r->gameObject(), 0.5f);
    // 0.5 s are 30 frames of 1/60 s. Checking after 29 and after 31 avoids frame 30 itself, where
    // rounding of the summed time could decide either way.
    Frames(29);
    EXPECT_TRUE(h);
    Frames(2);
    EXPECT_FALSE(h);
}

TEST_F(EngineTest, RemovingAComponentLeavesTheObject) {
    Recorder* r = MakeRecorder("X");
    GameObject* go = r->gameObject();
    // Destroying the component instead of its object removes just the component, at the end of the
    // frame as with objects.
    Object::Destroy(r);
    Frames(1);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(Handle<GameObject>(go));
    EXPECT_EQ(Count("X.OnDestroy"), 1);
}

namespace {
// Switches another object off from inside Update, while the engine is in the middle of going
// through its behaviours.
class Killer : public Behaviour {
    PARKYARD_BEHAVIOUR(Killer)
public:
    GameObject* victim = nullptr;
    void Update() override {
        if (victim) victim->SetActive(false);
    }
};
} // namespace

TEST_F(EngineTest, BehaviourDeactivatedDuringUpdateStopsGettingUpdates) {
    Recorder* victim = MakeRecorder("V");
    GameObject* k = GameObject::Create("K");
    k->AddComponent<Killer>()->victim = victim->gameObject();
    Frames(1); // the killer is later in the list: V updates once, then is switched off
    // V's entries up to this point, including the one Update it got before the killer ran, are
    // dropped so that only later updates can be counted.
    gJournal.clear();
    Frames(2);
    EXPECT_EQ(Count("V.Update"), 0);
}

TEST_F(EngineTest, FindAndComponentLookupsRespectActivity) {
    Recorder* a = MakeRecorder("A");
    Recorder* b = MakeRecorder("B", a->transform());
    b->gameObject()->tag = "Player";
    EXPECT_EQ(GameObject::Find("B"), b->gameObject());
    EXPECT_EQ(GameObject::FindWithTag("Player"), b->gameObject());
    // The search starts at the object itself, so A finds its own recorder before B's.
    EXPECT_EQ(a->GetComponentInChildren<Recorder>(), a);
    b->gameObject()->SetActive(false);
    EXPECT_EQ(GameObject::Find("B"), nullptr);
    EXPECT_EQ(a->gameObject()->GetComponentsInChildren<Recorder>().size(), 1u);
    // Passing true includes inactive children; by default B is left out and only A's recorder is
    // returned.
    EXPECT_EQ(a->gameObject()->GetComponentsInChildren<Recorder>(true).size(), 2u);
    // The upward search also starts at the object itself, and here it finds B's recorder although
    // B is inactive.
    EXPECT_EQ(b->GetComponentInParent<Recorder>(), b);
}
