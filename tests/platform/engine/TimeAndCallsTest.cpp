// Time scale, fixed steps, delayed calls by name and routines.
#include "EngineFixture.h"

#include "platform/engine/Routine.h"

using Lines = std::vector<std::string>;

namespace {
// Checks which clock drives fixed steps, delayed calls and routines, and what cancels them.
// Waiter's routines leave text in marks as they pass each wait, Probe samples the delta time
// inside a fixed step, and Canceller cancels another behaviour's call from within a call of its
// own. The tests start work, run a number of frames of 1/60 s, then compare marks, hits or the
// shared journal, so the frame counts are chosen against the delays: 0.5 s is 30 frames.
class Waiter : public Behaviour {
    PARKYARD_BEHAVIOUR(Waiter)
public:
    std::vector<std::string> marks;
    Routine WaitThenMark(float seconds, std::string mark) {
        marks.push_back("begin");
        co_await WaitForSeconds(seconds);
        marks.push_back(mark);
    }
    Routine RealtimeMark(float seconds) {
        co_await WaitForSecondsRealtime(seconds);
        marks.push_back("real");
    }
    Routine SwitchOffSelf() {
        co_await NextFrame();
        gameObject()->SetActive(false);
        marks.push_back("after switch-off"); // still runs to its next wait, then is freed
        co_await WaitForSeconds(0.1f);
        marks.push_back("never");
    }
};

class Probe : public Behaviour {
public:
    // No real step is negative, so the test fails if FixedUpdate never ran.
    float seen = -1;
    void FixedUpdate() override { seen = Time::deltaTime(); }
};

class Canceller : public Behaviour {
    PARKYARD_BEHAVIOUR(Canceller)
public:
    Recorder* target = nullptr;
    // Invoke finds its target by name in the type's table, so CancelIt has to be entered here
    // before it can be delayed.
    static void Describe(TypeBuilder<Canceller>& t) { t.Op("CancelIt", &Canceller::CancelIt); }
    void CancelIt() { target->CancelInvoke("Hit"); }
};
} // namespace

TEST_F(EngineTest, FixedStepsFollowScaledTime) {
    struct Case {
        float scale;
        int frames;
        int fixedSteps;
    };
    // The steps are scale * frames / 60 / 0.02. At scale 0.5, 60 frames give 0.5 s of game time
    // and 25 steps; at 2.0, 30 frames give 1 s and 50 steps.
    for (Case c : {Case{1.0f, 60, 50}, Case{0.5f, 60, 25}, Case{2.0f, 30, 50}, Case{0.0f, 120, 0}}) {
        SCOPED_TRACE(c.scale);
        // SetUp runs once for the whole test, so each case resets the engine itself. This must
        // come before MakeRecorder, or time and objects from the previous case would be counted
        // too.
        Engine::Reset();
        gJournal.clear();
        MakeRecorder("F");
        Time::SetTimeScale(c.scale);
        Frames(c.frames);
        EXPECT_EQ(Count("F.FixedUpdate"), c.fixedSteps);
        EXPECT_EQ(Count("F.Update"), c.frames) << "Update runs every frame whatever the scale";
        EXPECT_NEAR(Time::unscaledTime(), c.frames / 60.0, 1e-6);
        EXPECT_NEAR(Time::time(), c.scale * c.frames / 60.0, 1e-5);
    }
}

TEST_F(EngineTest, DeltaTimeInsideFixedUpdateIsTheFixedStep) {
    auto* p = GameObject::Create("P")->AddComponent<Probe>();
    // Three frames are 0.05 s, enough for two fixed steps of 0.02 s.
    Frames(3);
    EXPECT_FLOAT_EQ(p->seen, 0.02f);
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 60.0f, 1e-6f);
}

TEST_F(EngineTest, TimeScaleZeroFreezesDelayedCallsAndRoutinesButNotUnscaledTime) {
    Recorder* r = MakeRecorder("A");
    auto* w = r->gameObject()->AddComponent<Waiter>();
    r->Invoke("Hit", 0.5f);
    w->StartCoroutine(w->WaitThenMark(0.5f, "game"));
    w->StartCoroutine(w->RealtimeMark(0.5f));
    Time::SetTimeScale(0.0f);
    // Two seconds of real time pass, well beyond the 0.5 s delays, so whatever is still waiting is
    // waiting on game time.
    Frames(120);
    EXPECT_EQ(r->hits, 0);
    EXPECT_EQ(w->marks, (Lines{"begin", "real"}));
    EXPECT_TRUE(r->IsInvoking("Hit"));
    Time::SetTimeScale(1.0f);
    // The frozen waits still have their full 0.5 s to go, which is 30 frames. One more leaves room
    // for rounding.
    Frames(31);
    EXPECT_EQ(r->hits, 1);
    EXPECT_EQ(w->marks, (Lines{"begin", "real", "game"}));
}

TEST_F(EngineTest, NegativeTimeScaleIsRefusedAndReadsZero) {
    Time::SetTimeScale(-1.0f);
    // The refused value is replaced by zero; the scale from before the call is not kept.
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(Log::Contains("Time scale"));
}

TEST_F(EngineTest, DelayedCallsRunAfterUpdateAndBeforeLateUpdate) {
    Recorder* r = MakeRecorder("A");
    Frames(1);
    gJournal.clear();
    r->Invoke("Hit", 0.0f);
    Frames(1);
    EXPECT_EQ(Without({".FixedUpdate"}), (Lines{"A.Update", "A.Hit", "A.LateUpdate"}));
}

TEST_F(EngineTest, TwoPendingCallsOfOneNameBothRunAndCancelStopsBoth) {
    Recorder* r = MakeRecorder("A");
    r->Invoke("Hit", 0.1f);
    r->Invoke("Hit", 0.2f);
    r->Invoke("Other", 0.1f);
    // 15 frames are 0.25 s, past both delays of "Hit".
    Frames(15);
    EXPECT_EQ(r->hits, 2);

    r->Invoke("Hit", 0.1f);
    r->Invoke("Hit", 0.2f);
    r->Invoke("Other", 0.3f);
    EXPECT_TRUE(r->IsInvoking("Hit"));
    r->CancelInvoke("Hit");
    EXPECT_FALSE(r->IsInvoking("Hit"));
    EXPECT_TRUE(r->IsInvoking("Other")) << "cancelling one name leaves the others";
    Frames(30);
    EXPECT_EQ(r->hits, 2);
    // One call comes from the first batch and one from the second, which was due at 0.3 s and
    // survived the cancelling of "Hit".
    EXPECT_EQ(Count("A.Other"), 2);
    EXPECT_FALSE(r->IsInvoking());
}

TEST_F(EngineTest, DelayedCallsSurviveDeactivationButNotDestruction) {
    Recorder* r = MakeRecorder("A");
    r->Invoke("Hit", 0.1f);
    // Unlike a routine, a delayed call keeps counting while its object is inactive.
    r->gameObject()->SetActive(false);
    Frames(10);
    EXPECT_EQ(r->hits, 1);

    Recorder* doomed = MakeRecorder("B");
    doomed->Invoke("Hit", 0.1f);
    Object::Destroy(doomed->gameObject());
    Frames(10);
    EXPECT_EQ(Count("B.Hit"), 0);
}

TEST_F(EngineTest, InvokeRepeatingAndUnknownNames) {
    Recorder* r = MakeRecorder("A");
    r->InvokeRepeating("Hit", 0.1f, 0.25f);
    Frames(60); // at 0.1, 0.35, 0.6, 0.85
    EXPECT_EQ(r->hits, 4);
    r->CancelInvoke();
    Frames(60);
    EXPECT_EQ(r->hits, 4);

    r->Invoke("NoSuchThing", 0.1f);
    EXPECT_TRUE(Log::Contains("Invoke: Recorder has no operation 'NoSuchThing'"));
    // An unknown name is refused when Invoke is called, so nothing is left pending.
    EXPECT_FALSE(r->IsInvoking("NoSuchThing"));
}

TEST_F(EngineTest, CallCancelledByAnEarlierCallOfTheSameFrameDoesNotRun) {
    Recorder* r = MakeRecorder("A");
    auto* c = r->gameObject()->AddComponent<Canceller>();
    c->target = r;
    // Both calls fall due in the same frame, and this one is queued first so that it runs first.
    // "Hit" is then already due when it is cancelled, and still must not run.
    c->Invoke("CancelIt", 0.1f);
    r->Invoke("Hit", 0.1f);
    Frames(10);
    EXPECT_EQ(r->hits, 0);
}

TEST_F(EngineTest, RoutinesWaitGameSecondsAndEndWithTheirObject) {
    auto* w = GameObject::Create("W")->AddComponent<Waiter>();
    w->StartCoroutine(w->WaitThenMark(1.0f, "done"));
    EXPECT_EQ(w->marks, (Lines{"begin"})) << "runs to its first wait at once";
    // 59 frames are just short of the 1 s wait, and the next one completes it.
    Frames(59);
    EXPECT_EQ(w->marks.size(), 1u);
    Frames(1);
    EXPECT_EQ(w->marks, (Lines{"begin", "done"}));

    w->StartCoroutine(w->WaitThenMark(0.5f, "late"));
    w->gameObject()->SetActive(false);
    // Switching the object on again does not revive the routine. The last mark stays the "begin"
    // of the second start, although 60 frames are twice its wait.
    w->gameObject()->SetActive(true);
    Frames(60);
    EXPECT_EQ(w->marks.back(), "begin") << "deactivation ended the routine for good";

    auto* d = GameObject::Create("D")->AddComponent<Waiter>();
    d->StartCoroutine(d->WaitThenMark(0.1f, "x"));
    Object::Destroy(d->gameObject());
    Frames(20); // the frame must not resume a freed behaviour (sanitizer builds catch it)
}

TEST_F(EngineTest, RoutineThatDeactivatesItsOwnObjectIsFreedSafely) {
    auto* w = GameObject::Create("W")->AddComponent<Waiter>();
    w->StartCoroutine(w->SwitchOffSelf());
    // The wait after the switch-off would end after about 6 frames, so "never" would have been
    // marked by now if the routine had been resumed.
    Frames(30);
    EXPECT_EQ(w->marks, (Lines{"after switch-off"}));
    EXPECT_FALSE(w->gameObject()->activeSelf());
}

TEST_F(EngineTest, RoutineOnInactiveObjectDoesNotStart) {
    auto* w = GameObject::Create("W")->AddComponent<Waiter>();
    w->gameObject()->SetActive(false);
    EXPECT_FALSE(w->StartCoroutine(w->WaitThenMark(0.1f, "x")));
    // Even "begin" is missing: calling WaitThenMark only creates the routine, and its body does
    // not run until StartCoroutine accepts it.
    EXPECT_TRUE(w->marks.empty());
    EXPECT_TRUE(Log::Contains("inactive"));
}

TEST_F(EngineTest, StopCoroutineStopsOnlyThatOne) {
    auto* w = GameObject::Create("W")->AddComponent<Waiter>();
    RoutineId first = w->StartCoroutine(w->WaitThenMark(0.2f, "first"));
    w->StartCoroutine(w->WaitThenMark(0.2f, "second"));
    w->StopCoroutine(first);
    Frames(20);
    // Both routines ran to their first wait inside StartCoroutine, so "begin" appears twice even
    // though the first was stopped.
    EXPECT_EQ(w->marks, (Lines{"begin", "begin", "second"}));
}
