// Touch phases, keys that are down for one frame, the eased axes, and the frame hook.
#include "InputFixture.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

#include <vector>

// Queues events through ScriptedInput, applies them with Update and checks what Input reports for
// that frame. The order matters throughout: events do nothing until the next Update, and presses,
// releases and touch phases last for one frame before they turn into held or gone. Later tests add
// the capture, during which an overlay reads the input through the Captured calls while the game
// reads everything at rest, and controllers, whose axes and buttons are merged across pads.
TEST_F(InputTest, AFingerGoesThroughItsPhasesOneFrameAtATime) {
    struct Step {
        void (*act)();
        int count;
        TouchPhase phase;
        Vector2 position, delta;
    };
    // Each row is one frame in the life of the same finger, so the rows depend on their order. The
    // delta is measured from the position of the previous frame: (110, 190) - (100, 200) = (10,
    // -10).
    const Step steps[] = {
        {[] {
             ScriptedInput::PressFinger(1, {100, 200});
         },
         1,
         TouchPhase::Began,
         {100, 200},
         {0, 0}},
        {[] {}, 1, TouchPhase::Stationary, {100, 200}, {0, 0}},
        {[] {
             ScriptedInput::MoveFinger(1, {110, 190});
         },
         1,
         TouchPhase::Moved,
         {110, 190},
         {10, -10}},
        {[] { // two moves in one frame add up
             // Both moves count from the (110, 190) of the frame before, which gives (15, 5). The
             // point in between is not reported.
             ScriptedInput::MoveFinger(1, {120, 190});
             ScriptedInput::MoveFinger(1, {125, 195});
         },
         1,
         TouchPhase::Moved,
         {125, 195},
         {15, 5}},
        {[] {
             // A release brings its own position, so the last frame can still carry movement: 130
             // - 125 = 5.
             ScriptedInput::ReleaseFinger(1, {130, 195});
         },
         1,
         TouchPhase::Ended,
         {130, 195},
         {5, 0}},
        {[] {}, 0, TouchPhase::Ended, {}, {}},
    };
    int frame = 0;
    for (const Step& s : steps) {
        s.act();
        Update();
        ASSERT_EQ(Input::touchCount(), s.count) << "frame " << frame;
        // In the last row the finger is gone and there is no touch to read. The phase and
        // positions given there are not compared.
        if (s.count) {
            const Touch& t = Input::GetTouch(0);
            EXPECT_EQ(t.fingerId, 1);
            EXPECT_EQ(t.phase, s.phase) << "frame " << frame;
            EXPECT_EQ(t.position, s.position) << "frame " << frame;
            EXPECT_EQ(t.deltaPosition, s.delta) << "frame " << frame;
        }
        ++frame;
    }
}

TEST_F(InputTest, APressAndReleaseInOneFrameStillShowsBothPhases) {
    ScriptedInput::PressFinger(0, {5, 5});
    ScriptedInput::MoveFinger(0, {8, 5});
    ScriptedInput::ReleaseFinger(0, {9, 5});
    // The same finger id is pressed again while its first touch is still unread, so this press has
    // to wait until the lift has been shown. The frames read Began at (5, 5), Ended at (9, 5),
    // Began at (50, 50), then Stationary twice.
    ScriptedInput::PressFinger(0, {50, 50}); // and a second tap right after
    std::vector<TouchPhase> phases;
    std::vector<Vector2> positions;
    for (int i = 0; i < 5; ++i) {
        Update();
        for (const Touch& t : Input::touches()) {
            phases.push_back(t.phase);
            positions.push_back(t.position);
        }
    }
    // the move and the lift that followed the press arrive together, one frame later
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began,
                                               TouchPhase::Stationary, TouchPhase::Stationary}));
    EXPECT_EQ(positions[0], Vector2(5, 5));
    EXPECT_EQ(positions[1], Vector2(9, 5));
    EXPECT_EQ(positions[2], Vector2(50, 50));
}

TEST_F(InputTest, TouchesAreListedOldestPressFirst) {
    ScriptedInput::PressFinger(3, {30, 30});
    Update();
    // The lower finger id comes second on purpose: the list is ordered by time of press, not by
    // id.
    ScriptedInput::PressFinger(1, {10, 10});
    Update();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    ScriptedInput::ReleaseFinger(3, {30, 30});
    Update();
    // The first Update shows finger 3 as Ended, and it still counts as a touch. It leaves the list
    // with this one, and finger 1 moves up to index 0.
    Update();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

TEST_F(InputTest, KeysAreDownAndUpForOneFrameOnly) {
    ScriptedInput::PressKey(KeyCode::Escape);
    Update();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Update();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    ScriptedInput::PressKey(KeyCode::Escape); // a repeat changes nothing
    Update();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    ScriptedInput::ReleaseKey(KeyCode::Escape);
    Update();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    Update();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));

    // down and up between two frames: down in the first, up in the second
    ScriptedInput::PressKey(KeyCode::Return);
    ScriptedInput::ReleaseKey(KeyCode::Return);
    Update();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
    // The release is held back for a frame. If both edges came together, GetKey could not tell a
    // quick tap from no press at all.
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Return));
    Update();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Return));
    EXPECT_FALSE(Input::GetKey(KeyCode::Return));
}

TEST_F(InputTest, AxesEaseTowardsTheKeysAndBack) {
    auto step = [](float dt) { Input::Update(dt); };
    ScriptedInput::PressKey(KeyCode::RightArrow);
    step(0.1f);
    // The axis moves by 3 per second, so 0.1 s gives 0.3, while the raw value jumps straight to 1.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    step(0.1f);
    // 0.3 + 0.3 + 0.6 would be 1.2, and the axis stops at 1.
    step(0.2f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    ScriptedInput::ReleaseKey(KeyCode::RightArrow);
    step(0.1f);
    // With no key held it falls at the same rate: 1 - 0.3 = 0.7.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.7f, 1e-5);
    // reversing snaps through zero, then eases the other way
    ScriptedInput::PressKey(KeyCode::A);
    step(0.1f);
    // Easing alone would have taken 0.7 down to 0.4. The value is set to zero first, and the step
    // of 0.3 is then taken from there.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5);
    // both directions held cancel out and ease back
    ScriptedInput::PressKey(KeyCode::D);
    step(0.05f);
    // The target is now 0, and -0.3 + 0.05 * 3 = -0.15. There is no snap here because no direction
    // wins.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.15f, 1e-5);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);

    ScriptedInput::PressKey(KeyCode::W);
    step(1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
    ScriptedInput::PressKey(KeyCode::DownArrow);
    ScriptedInput::ReleaseKey(KeyCode::W);
    // W is released and the opposite arrow pressed in the same frame, so the axis drops from 1 to
    // 0 and moves on to -0.3.
    step(0.1f);
    EXPECT_NEAR(Input::GetAxis("Vertical"), -0.3f, 1e-5);
}

TEST_F(InputTest, JumpIsTheSpaceKeyAsZeroOrOne) {
    EXPECT_FLOAT_EQ(Input::GetAxis("Jump"), 0.0f);
    ScriptedInput::PressKey(KeyCode::Space);
    Update();
    // At the easing rate of the other axes one frame would give only 0.05, so a full 1 shows that
    // this axis is not eased.
    EXPECT_FLOAT_EQ(Input::GetAxis("Jump"), 1.0f);
    ScriptedInput::ReleaseKey(KeyCode::Space);
    Update();
    EXPECT_FLOAT_EQ(Input::GetAxis("Jump"), 0.0f);
}

TEST_F(InputTest, UnknownAxesReadZeroAndLogOnce) {
    EXPECT_FLOAT_EQ(Input::GetAxis("Handbrake"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Handbrake"), 0.0f);
    size_t logged = 0;
    for (const LogLine& l : Log::Lines())
        logged += l.text.find("'Handbrake'") != std::string::npos;
    // The two calls above use different functions with the same name, and together they may log it
    // just once. Otherwise a game that asks every frame would flood the log.
    EXPECT_EQ(logged, 1u);
}

TEST_F(InputTest, KeyNamesRoundTrip) {
    for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i) {
        auto key = static_cast<KeyCode>(i);
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(key)), key) << KeyCodeName(key);
    }
    EXPECT_EQ(KeyCodeFromName("LeftControl"), KeyCode::LeftControl);
    EXPECT_EQ(KeyCodeFromName("escape"), std::nullopt); // names are exact
    EXPECT_EQ(KeyCodeFromName("None"), std::nullopt);
    // Count lies past the last key, and the name it falls back to is one that KeyCodeFromName
    // refuses.
    EXPECT_EQ(KeyCodeName(KeyCode::Count), "None");
}

namespace {
// Sees input from inside the frame, as game code does.
class TouchReader : public Behaviour {
    PARKYARD_BEHAVIOUR(TouchReader)
public:
    // Update adds one entry a frame to both lists, so an index is a frame number.
    std::vector<int> counts;
    std::vector<bool> keyDowns;
    void Update() override {
        counts.push_back(Input::touchCount());
        keyDowns.push_back(Input::GetKeyDown(KeyCode::LeftControl));
    }
};
} // namespace

TEST_F(InputTest, TheFrameSeesInputQueuedBeforeIt) {
    // Ties Input to the engine's frames. This test never calls Update itself, so the counts show
    // that the queue is applied before the behaviours run.
    Input::Install();
    auto* reader = GameObject::Create("reader")->AddComponent<TouchReader>();
    ScriptedInput::PressFinger(1, {1, 1});
    ScriptedInput::PressKey(KeyCode::LeftControl);
    Engine::Get().RunFrames(1);
    ScriptedInput::ReleaseFinger(1, {1, 1});
    // The first of these frames shows the finger as Ended, which still counts as one touch, and
    // the second shows none: 1, 1, 0.
    Engine::Get().RunFrames(2);
    EXPECT_EQ(reader->counts, (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(reader->keyDowns, (std::vector<bool>{true, false, false}));
}

TEST_F(InputTest, WhileCapturedTheGameReadsNothingAndTheOverlayReadsEverything) {
    // Held before the capture starts, so the test covers a key that was already down as well as
    // presses made during the capture.
    ScriptedInput::PressKey(KeyCode::RightArrow);
    Update();
    Input::SetCaptured(true);
    ScriptedInput::PressKey(KeyCode::Escape);
    ScriptedInput::PressFinger(0, Vector2(100, 100));
    Update();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::touches().empty());
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::RightArrow));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::mousePresent());
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    // The same events are visible here. The overlay has to use the Captured calls, because the
    // ordinary ones read at rest for it too.
    EXPECT_TRUE(Input::CapturedKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::CapturedBackDown());
    ASSERT_EQ(Input::CapturedTouches().size(), 1u);
    EXPECT_EQ(Input::CapturedTouches()[0].phase, TouchPhase::Began);

    // the capture ends within the frame (the Escape closed the advert): the rest of that frame the
    // game still reads nothing, so the press that went to the overlay does not act in the game too
    Input::SetCaptured(false);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::BackDown());
    EXPECT_FALSE(Input::GetKey(KeyCode::RightArrow));
    EXPECT_TRUE(Input::touches().empty());

    // the arrow held all along reads as held again; the press of Escape during the capture is gone
    Update();
    EXPECT_TRUE(Input::GetKey(KeyCode::RightArrow));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    // The finger pressed during the capture was never lifted, so the game now sees it as a touch.
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputTest, WhileCapturedControllersReadAtRestAndBStillReachesTheOverlay) {
    ScriptedInput::ConnectPad(1);
    // Pulled before the capture and not moved again. The value read at the end must come from
    // state that was kept up all along, not from a new event.
    ScriptedInput::MovePadAxis(1, PadAxis::RightTrigger, 1.0f);
    Update();
    Input::SetCaptured(true);
    ScriptedInput::PressPadButton(1, PadButton::B);
    Update();
    EXPECT_EQ(Input::GetPadAxis(PadAxis::RightTrigger), 0.0f);
    EXPECT_FALSE(Input::GetPadButton(PadButton::B));
    EXPECT_FALSE(Input::BackDown());
    // B counts as back for the overlay just as it does for the game.
    EXPECT_TRUE(Input::CapturedBackDown());
    Input::SetCaptured(false);
    EXPECT_FALSE(Input::BackDown()); // the B went to the overlay, not to the game as well
    Update();
    EXPECT_FLOAT_EQ(Input::GetPadAxis(PadAxis::RightTrigger), 1.0f);
}

// The overlay closes on the back key and lets go within the frame; whatever reads the input later in
// that frame must not take the same press again (pausing the run or leaving the menu behind it).
TEST_F(InputTest, ThePressThatEndsTheCaptureIsGoneForTheRestOfThatFrame) {
    ScriptedInput::ConnectPad(1);
    Update();
    struct {
        const char* what;
        void (*press)();
    } cases[] = {
        {"Escape", [] { ScriptedInput::PressKey(KeyCode::Escape); }},
        {"B", [] { ScriptedInput::PressPadButton(1, PadButton::B); }},
        {"Return and A",
         [] {
             ScriptedInput::PressKey(KeyCode::Return);
             ScriptedInput::PressPadButton(1, PadButton::A);
         }},
    };
    // The steps follow the overlay's own order: the press arrives while captured, is read through
    // the Captured calls, and the capture ends before the next Update.
    for (const auto& c : cases) {
        Input::SetCaptured(true);
        c.press();
        Update();
        // Makes sure that the overlay did get the press. Otherwise the checks below would pass
        // simply because nothing was pressed. A is not a back button, so the third case is
        // recognised by Return.
        ASSERT_TRUE(Input::CapturedBackDown() || Input::CapturedKeyDown(KeyCode::Return)) << c.what;
        Input::SetCaptured(false);
        EXPECT_FALSE(Input::BackDown()) << c.what;
        EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)) << c.what;
        EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return)) << c.what;
        EXPECT_FALSE(Input::GetPadButtonDown(PadButton::B)) << c.what;
        // The five checks run for all cases, though a case presses just one or two of these. The
        // others must read false anyway.
        EXPECT_FALSE(Input::GetPadButtonDown(PadButton::A)) << c.what;
        // still held: held keys read as held again from the next frame
        Update();
        EXPECT_TRUE(Input::GetKey(KeyCode::Escape) || Input::GetPadButton(PadButton::B) ||
                    Input::GetKey(KeyCode::Return))
            << c.what;
        // Releases whatever the case may have pressed. A key still held would make the next press
        // a repeat, which gives no new down edge.
        ScriptedInput::ReleaseKey(KeyCode::Escape);
        ScriptedInput::ReleaseKey(KeyCode::Return);
        ScriptedInput::ReleasePadButton(1, PadButton::B);
        ScriptedInput::ReleasePadButton(1, PadButton::A);
        // Applies the releases before the next case starts, so that a release and a new press do
        // not meet in one frame.
        Update();
    }
}

TEST_F(InputTest, ControllerAxesStayInRangeAndTheFarthestFromRestWins) {
    ScriptedInput::ConnectPad(1);
    ScriptedInput::ConnectPad(2);
    // Every row sets its axis on both pads, so nothing carries over between the two LeftX rows.
    // The winner is chosen by distance from zero and keeps its sign: -0.6 beats 0.3.
    struct {
        PadAxis axis;
        float first, second, read;
    } cases[] = {
        {PadAxis::LeftX, 0.3f, -0.6f, -0.6f},
        {PadAxis::LeftX, 2.5f, 0.0f, 1.0f},         // a bad reading is kept in range
        {PadAxis::RightTrigger, -0.4f, 0.0f, 0.0f}, // triggers never read below rest
        {PadAxis::LeftTrigger, 0.8f, 0.2f, 0.8f},
        {PadAxis::LeftY, std::nanf(""), 0.5f, 0.5f}, // not a number reads as rest
    };
    for (const auto& c : cases) {
        ScriptedInput::MovePadAxis(1, c.axis, c.first);
        ScriptedInput::MovePadAxis(2, c.axis, c.second);
        Update();
        // The values are brought into range before they are read: 2.5 becomes 1 and a trigger at
        // -0.4 becomes 0. The NaN has to count as rest too, since comparisons with NaN are false
        // and could keep the other pad's 0.5 from winning.
        EXPECT_FLOAT_EQ(Input::GetPadAxis(c.axis), c.read) << PadAxisName(c.axis) << " " << c.first;
    }
    EXPECT_EQ(Input::padCount(), 2);
}

TEST_F(InputTest, APulledOutControllerLetsGoOfEverythingItHeld) {
    ScriptedInput::ConnectPad(7);
    ScriptedInput::MovePadAxis(7, PadAxis::RightTrigger, 1.0f);
    ScriptedInput::MovePadAxis(7, PadAxis::LeftX, -0.9f);
    ScriptedInput::PressPadButton(7, PadButton::X);
    Update();
    EXPECT_TRUE(Input::GetPadButtonDown(PadButton::X));
    Update();
    EXPECT_FALSE(Input::GetPadButtonDown(PadButton::X)); // down for one frame only
    EXPECT_TRUE(Input::GetPadButton(PadButton::X));
    EXPECT_FLOAT_EQ(Input::GetPadAxis(PadAxis::RightTrigger), 1.0f);

    // No release or axis event follows, so the disconnect itself has to clear the buttons and
    // axes. Otherwise a car could keep accelerating with no controller attached.
    ScriptedInput::DisconnectPad(7);
    Update();
    EXPECT_EQ(Input::padCount(), 0);
    EXPECT_FALSE(Input::GetPadButton(PadButton::X));
    EXPECT_EQ(Input::GetPadAxis(PadAxis::RightTrigger), 0.0f);
    EXPECT_EQ(Input::GetPadAxis(PadAxis::LeftX), 0.0f);

    // plugged in again it starts at rest, not where it was pulled out
    ScriptedInput::ConnectPad(7);
    Update();
    EXPECT_EQ(Input::GetPadAxis(PadAxis::RightTrigger), 0.0f);
    EXPECT_FALSE(Input::GetPadButton(PadButton::X));
}

TEST_F(InputTest, BackIsEscapeOrTheControllersBAndATakenPressIsGoneForTheFrame) {
    ScriptedInput::PressKey(KeyCode::Escape);
    Update();
    EXPECT_TRUE(Input::BackDown());
    // Escape goes up in the same frame in which B goes down, so BackDown can be true only because
    // of the controller. Pad 3 is not connected first, and its press counts all the same.
    ScriptedInput::ReleaseKey(KeyCode::Escape);
    ScriptedInput::PressPadButton(3, PadButton::B);
    Update();
    EXPECT_TRUE(Input::BackDown());
    // Takes the down edge for the rest of the frame. Code that reads later in the same frame then
    // does not act on one press twice.
    Input::UsePadButtonDown(PadButton::B);
    EXPECT_FALSE(Input::BackDown());
    EXPECT_TRUE(Input::GetPadButton(PadButton::B)); // still held, only the press is taken

    ScriptedInput::PressKey(KeyCode::Return);
    Update();
    // The keyboard has its own call for this, and it too leaves the held state alone.
    Input::UseKeyDown(KeyCode::Return);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
    EXPECT_TRUE(Input::GetKey(KeyCode::Return));
}
