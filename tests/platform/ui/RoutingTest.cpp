// The event system: which widget a finger reaches, and what it hears on the way down, along and up.
#include "UiFixture.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"

#include <functional>

namespace {
// Drives scripted fingers over small canvases and checks which widget hears of them. The journal
// turns trigger events into lines of text in the order they arrive, so one comparison covers the
// receiver, the order and the absence of further events; the click tests count button clicks
// instead. Input is scripted first and takes effect in the next frame, which is why the steps
// alternate with Frames(1). Listeners keep a pointer to the journal, so it has to stay in place
// for as long as events can reach them.
struct Journal {
    std::vector<std::string> lines;
    // The name is copied into each callback, so temporaries may be passed. Only the down line
    // carries the finger's number.
    void Listen(EventTrigger* t, const std::string& who) {
        t->AddEntry(EventTriggerType::PointerDown, [this, who](PointerEventData& d) {
            lines.push_back(who + " down " + std::to_string(d.pointerId));
        });
        t->AddEntry(EventTriggerType::PointerUp,
                    [this, who](PointerEventData&) { lines.push_back(who + " up"); });
        t->AddEntry(EventTriggerType::Drag,
                    [this, who](PointerEventData&) { lines.push_back(who + " drag"); });
        t->AddEntry(EventTriggerType::EndDrag,
                    [this, who](PointerEventData&) { lines.push_back(who + " end"); });
    }
};
} // namespace

TEST_F(UiTest, ATapClicksOnlyTheTopmostInteractableShownWidget) {
    // Each case builds around one button "target" at the centre of a canvas; a tap at the centre
    // either clicks it or not, and never clicks the other button.
    struct Case {
        const char* name;
        // Runs after the target exists, so whatever it adds to the same canvas is a later sibling
        // and is drawn over the target.
        std::function<void(Canvas*, Button* target, int* otherClicks)> arrange;
        bool clicked;
    };
    const Case cases[] = {
        {"alone", [](Canvas*, Button*, int*) {}, true},
        {"inactive", [](Canvas*, Button* b, int*) { b->gameObject()->SetActive(false); }, false},
        {"parent inactive",
         [](Canvas* c, Button* b, int*) {
             // The panel is centred too, so the button is still under the tap, and only its hidden
             // parent can stop the click.
             GameObject* panel = MakeObject("panel", c, {0, 0}, {1000, 1000});
             b->transform()->SetParent(panel->transform(), false);
             panel->SetActive(false);
         },
         false},
        {"not interactable", [](Canvas*, Button* b, int*) { b->interactable = false; }, false},
        {"button behaviour disabled", [](Canvas*, Button* b, int*) { b->SetEnabled(false); }, false},
        {"group not interactable",
         [](Canvas* c, Button*, int*) { c->gameObject()->AddComponent<CanvasGroup>()->interactable = false; },
         false},
        {"its graphic disabled",
         [](Canvas*, Button* b, int*) { b->GetComponent<Image>()->SetEnabled(false); }, false},
        {"its graphic not a raycast target",
         [](Canvas*, Button* b, int*) { b->GetComponent<Image>()->raycastTarget = false; }, false},
        {"covered by a later image",
         [](Canvas* c, Button*, int*) {
             // The image has no button, yet it takes the tap: the search stops at the topmost hit
             // and does not go on to a button underneath.
             MakeImage("cover", c, {0, 0}, {400, 400});
         },
         false},
        {"covered by an image fingers pass through",
         [](Canvas* c, Button*, int*) {
             // Same size and place as the cover above, but left out of the hit test, so the tap
             // goes on to the target.
             MakeImage("cover", c, {0, 0}, {400, 400})->raycastTarget = false;
         },
         true},
        {"covered by a group that lets fingers through",
         [](Canvas* c, Button*, int*) {
             MakeImage("cover", c, {0, 0}, {400, 400})
                 ->gameObject()
                 ->AddComponent<CanvasGroup>()
                 ->blocksRaycasts = false;
         },
         true},
        {"covered by a fully transparent image",
         [](Canvas* c, Button*, int*) {
             // Being invisible does not let fingers through; only the raycast settings do that.
             MakeImage("cover", c, {0, 0}, {400, 400})->color = Color::Clear();
         },
         false},
        {"an earlier image below it",
         [](Canvas* c, Button* b, int*) {
             // Made after the target, this would cover it just as "cover" does if the button
             // stayed where it was.
             MakeImage("under", c, {0, 0}, {400, 400});
             // The parent measures only 1 x 1, yet the button keeps its full hit area, as a
             // parent's size does not limit its children.
             GameObject* later = MakeObject("later", c, {0, 0}, {1, 1});
             b->transform()->SetParent(later->transform(), false); // now drawn after "under"
         },
         true},
        {"covered by a canvas sorted above",
         [](Canvas*, Button*, int*) {
             // Order 1 beats the first canvas's default of 0. The next case makes its canvas later
             // as well but with order -1, so the sorting order has to win over the order of
             // creation.
             MakeImage("cover", MakeCanvas("above", 1), {0, 0}, {400, 400});
         },
         false},
        {"a canvas sorted below it",
         [](Canvas*, Button*, int* other) { MakeButton("other", MakeCanvas("below", -1), other); }, true},
        {"covered by a later button",
         [](Canvas* c, Button*, int* other) {
             // Shifted by 50, this button spans 910 to 1110, so the tap at 960 lies on both
             // buttons and the later one gets the click.
             MakeButton("other", c, other, {50, 0});
         },
         false},
        {"its label child is hit",
         [](Canvas*, Button* b, int*) {
             // The label lies over the button and has no click handler, so the click has to pass
             // from the child that was hit up to its parent.
             MakeObject("label", b->transform(), {0, 0}, {150, 80})->AddComponent<Text>()->text = "PLAY";
         },
         true},
        {"the finger misses it",
         [](Canvas*, Button* b, int*) {
             // The button now spans 1360 to 1560, far from the tap at 960.
             b->GetComponent<RectTransform>()->anchoredPosition = {500, 0};
         },
         false},
    };
    for (const Case& c : cases) {
        // Both resets are needed for independent cases: one drops the objects, the other the event
        // system's own state.
        Engine::Reset();
        EventSystem::Reset();
        Canvas* canvas = MakeCanvas("canvas");
        int clicks = 0, otherClicks = 0;
        Button* target = MakeButton("target", canvas, &clicks);
        c.arrange(canvas, target, &otherClicks);
        Tap(Centre());
        EXPECT_EQ(clicks, c.clicked ? 1 : 0) << c.name;
        // The one case in which the other button should be clicked is recognised by its name, so
        // renaming it in the table means changing this text too.
        bool otherOnTop = std::string(c.name) == "covered by a later button";
        EXPECT_EQ(otherClicks, otherOnTop ? 1 : 0) << c.name;
    }
}

// Button a is centred at x = 660 and b at x = 1260, each 200 wide. A click needs press and release
// on the same one.
TEST_F(UiTest, ClickNeedsTheFingerToLiftOverTheWidgetItWentDownOn) {
    Canvas* c = MakeCanvas("canvas");
    int a = 0, b = 0;
    MakeButton("a", c, &a, {-300, 0});
    MakeButton("b", c, &b, {300, 0});
    // down on a, up on b: neither clicks
    ScriptedInput::PressFinger(1, {660, 540});
    Frames(1);
    ScriptedInput::MoveFinger(1, {1260, 540});
    Frames(1);
    ScriptedInput::ReleaseFinger(1, {1260, 540});
    Frames(1);
    // Checking the sum rules out a click on either button.
    EXPECT_EQ(a + b, 0);
    // down on empty space, up on a: no click either
    ScriptedInput::PressFinger(1, {960, 900});
    Frames(1);
    ScriptedInput::ReleaseFinger(1, {660, 540});
    Frames(1);
    EXPECT_EQ(a + b, 0);
    // a press and release inside one frame still clicks, one frame apart
    ScriptedInput::PressFinger(1, {660, 540});
    // Both events are queued before any frame runs. The first frame delivers only the press, so
    // code that polls per frame gets to see the finger down; the release and its click follow in
    // the second.
    ScriptedInput::ReleaseFinger(1, {660, 540});
    Frames(1);
    EXPECT_EQ(a, 0);
    Frames(1);
    EXPECT_EQ(a, 1);
}

// The pressed widget owns the finger until it lifts. The image "other" lies under the finger from
// the second move on, yet must not add a line.
TEST_F(UiTest, ReleaseAndDragGoToThePressedWidgetWhereverTheFingerIs) {
    Canvas* c = MakeCanvas("canvas");
    Journal j;
    j.Listen(MakeImage("pedal", c)->gameObject()->AddComponent<EventTrigger>(), "pedal");
    j.Listen(MakeImage("other", c, {600, 0})->gameObject()->AddComponent<EventTrigger>(), "other");

    ScriptedInput::PressFinger(2, Centre());
    Frames(1);
    // Four pixels are too few to begin a drag, so this frame adds no line.
    ScriptedInput::MoveFinger(2, Centre() + Vector2(4, 0)); // within the drag threshold
    Frames(1);
    // Now past the threshold: the first drag line goes to "pedal", although the finger has left
    // it.
    ScriptedInput::MoveFinger(2, Centre() + Vector2(600, 0)); // far over "other"
    Frames(1);
    Frames(1); // resting: no drag
    // Once dragging has begun, a further step of 10 pixels is reported too.
    ScriptedInput::MoveFinger(2, Centre() + Vector2(610, 0));
    Frames(1);
    // Lifting where the finger already was adds no third drag; the up comes before the end of the
    // drag.
    ScriptedInput::ReleaseFinger(2, Centre() + Vector2(610, 0));
    Frames(1);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"pedal down 2", "pedal drag", "pedal drag", "pedal up",
                                                 "pedal end"}));
}

// EndDrag is tied to a drag that really began, so a plain tap yields down and up alone.
TEST_F(UiTest, APressWithoutMovementEndsWithoutEndDrag) {
    Journal j;
    j.Listen(MakeImage("wheel", MakeCanvas("canvas"))->gameObject()->AddComponent<EventTrigger>(), "wheel");
    Tap(Centre());
    EXPECT_EQ(j.lines, (std::vector<std::string>{"wheel down 1", "wheel up"}));
}

TEST_F(UiTest, PointerDataCarriesPositionDeltaAndFinger) {
    // The image spans 660 to 1260 across and 240 to 840 up, so both finger positions lie on it.
    auto* trigger = MakeImage("wheel", MakeCanvas("canvas"), {0, 0}, {600, 600})
                        ->gameObject()
                        ->AddComponent<EventTrigger>();
    // Holds copies, so that each entry keeps the values it had at the time of its event.
    std::vector<PointerEventData> seen;
    trigger->AddEntry(EventTriggerType::PointerDown, [&](PointerEventData& d) { seen.push_back(d); });
    trigger->AddEntry(EventTriggerType::Drag, [&](PointerEventData& d) {
        // Marked before it is copied; the other way round the stored entry would not show the
        // flag.
        d.Use();
        seen.push_back(d);
    });
    ScriptedInput::PressFinger(3, {900, 500});
    Frames(1);
    ScriptedInput::MoveFinger(3, {930, 520});
    Frames(1);
    // Stops the test here if an event is missing, as the lines below index both entries.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].pointerId, 3);
    EXPECT_EQ(seen[0].position, Vector2(900, 500));
    EXPECT_EQ(seen[1].position, Vector2(930, 520));
    // The delta is the step since the last position, 930 - 900 and 520 - 500, while the press
    // position stays where the finger went down.
    EXPECT_EQ(seen[1].delta, Vector2(30, 20));
    EXPECT_EQ(seen[1].pressPosition, Vector2(900, 500));
    EXPECT_TRUE(seen[1].dragging);
    EXPECT_TRUE(seen[1].used);
}

// The two holds overlap: finger 2 goes down while finger 1 still holds "gas", and each release
// must find the widget its own finger pressed.
TEST_F(UiTest, EachFingerWorksItsOwnWidget) {
    Canvas* c = MakeCanvas("canvas");
    Journal j;
    j.Listen(MakeImage("gas", c, {600, 0})->gameObject()->AddComponent<EventTrigger>(), "gas");
    j.Listen(MakeImage("steer", c, {-600, 0})->gameObject()->AddComponent<EventTrigger>(), "steer");
    ScriptedInput::PressFinger(1, {1560, 540});
    Frames(1);
    ScriptedInput::PressFinger(2, {360, 540});
    Frames(1);
    ScriptedInput::ReleaseFinger(1, {1560, 540});
    Frames(1);
    ScriptedInput::ReleaseFinger(2, {360, 540});
    Frames(1);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"gas down 1", "steer down 2", "gas up", "steer up"}));
}

// Entries may change at any time, even from inside a callback that is being run, and later taps
// use the list as it then stands.
TEST_F(UiTest, TriggerEntriesAppendAndRemoveEvenWhileRunning) {
    auto* trigger = MakeImage("button", MakeCanvas("canvas"))->gameObject()->AddComponent<EventTrigger>();
    std::vector<std::string> calls;
    // as a button input does: up first, then down, appended when it is enabled
    trigger->AddEntry(EventTriggerType::PointerUp, [&](PointerEventData&) { calls.push_back("up"); });
    trigger->AddEntry(EventTriggerType::PointerDown, [&](PointerEventData&) {
        calls.push_back("down");
        // The list being worked through is emptied here, so dispatch has to survive losing its
        // entries. The release a frame later finds no "up" entry.
        trigger->triggers.clear(); // removing every entry from inside one
    });
    Tap(Centre());
    EXPECT_EQ(calls, (std::vector<std::string>{"down"}));

    trigger->AddEntry(EventTriggerType::PointerDown, [&](PointerEventData&) { calls.push_back("down2"); });
    trigger->AddEntry(EventTriggerType::PointerDown, [&](PointerEventData&) { calls.push_back("down3"); });
    trigger->AddEntry(EventTriggerType::PointerUp, [&](PointerEventData&) { calls.push_back("up2"); });
    Tap(Centre());
    // Returns how many entries went. The PointerUp entry stays, so the third tap adds just another
    // "up2".
    EXPECT_EQ(trigger->RemoveEntries(EventTriggerType::PointerDown), 2);
    Tap(Centre());
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "down2", "down3", "up2", "up2"}));
}

// The widget is switched off between press and move. A move of 50 pixels would otherwise start a
// drag, so neither drag, up nor end may arrive.
TEST_F(UiTest, AWidgetHiddenWhileHeldHearsNothingMore) {
    Canvas* c = MakeCanvas("canvas");
    Journal j;
    auto* trigger = MakeImage("gas", c)->gameObject()->AddComponent<EventTrigger>();
    j.Listen(trigger, "gas");
    ScriptedInput::PressFinger(1, Centre());
    Frames(1);
    trigger->gameObject()->SetActive(false);
    ScriptedInput::MoveFinger(1, Centre() + Vector2(50, 0));
    Frames(1);
    ScriptedInput::ReleaseFinger(1, Centre() + Vector2(50, 0));
    Frames(1);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"gas down 1"}));
}

// On this window the scale is 2/3: the margin of 30 becomes 20 pixels and half of the 120 size
// becomes 40, which gives (1220, 660).
TEST_F(UiTest, ScreenCentreAimsAtWidgetsAndExplainsWhenItCannot) {
    Screen::SetSize(1280, 720);
    Canvas* c = MakeCanvas("canvas");
    Image* img = MakeImage("pause", c);
    img->rectTransform()->Set({1, 1}, {1, 1}, {1, 1}, {-30, -30}, {120, 120});
    std::string why;
    auto at = EventSystem::ScreenCentreOf(img->gameObject(), why);
    ASSERT_TRUE(at);
    EXPECT_NEAR(at->x, 1280 - 20 - 40, 1e-3);
    EXPECT_NEAR(at->y, 720 - 20 - 40, 1e-3);
    // The returned point must really hit the widget, not just lie in its rectangle.
    EXPECT_EQ(EventSystem::RaycastAt(*at), img->gameObject());

    // On failure the result is empty and the reason is left in why.
    EXPECT_FALSE(EventSystem::ScreenCentreOf(GameObject::Create("plain"), why));
    EXPECT_NE(why.find("no RectTransform"), std::string::npos);
    img->gameObject()->SetActive(false);
    EXPECT_FALSE(EventSystem::ScreenCentreOf(img->gameObject(), why));
    EXPECT_NE(why.find("not shown"), std::string::npos);
}
