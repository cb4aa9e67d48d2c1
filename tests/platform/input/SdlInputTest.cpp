// The SDL backend: mouse, touch and key events become fingers and keys (no window needed).
#include "platform/input/SdlInput.h"

#include "InputFixture.h"

#include <SDL.h>

namespace {
// Fills SDL events by hand, hands them to SdlInput::HandleEvent, and checks what Input reports
// after the fixture's Update(). The order matters: events gathered since the last Update() make up
// one frame, so presses and releases show up only after the next call. The expected positions fit
// a 1280x720 screen whose y runs upwards, so SDL's y of 20 reads as 700. State such as held
// buttons and finger ids carries over from frame to frame, and many checks depend on the events
// sent before them.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so the coordinates go into the member that the type selects. A motion
    // event ignores the button argument.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}
// x and y are fractions of the window from 0 to 1, measured from the top left, not pixels as in
// Mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}
} // namespace

TEST_F(InputTest, TheMousePlaysFingerZeroWithTheOriginAtTheBottomLeft) {
    struct Step {
        SDL_Event event;
        int count;
        // Phase, position and delta are compared only when count is not zero; rows without a touch
        // leave them empty.
        TouchPhase phase;
        Vector2 position, delta;
    };
    // Each row continues from the one before. The press at y = 20 gives 720 - 20 = 700, and the
    // move to (130, 60) gives 660, hence a delta of (30, -40). The right button starts no second
    // finger and leaves the first one stationary. The release comes one pixel further right with
    // no motion event before it, so the Ended frame itself must carry the delta (1, 0).
    const Step steps[] = {
        {Mouse(SDL_MOUSEMOTION, 50, 50), 0, {}, {}, {}}, // hovering is no touch
        {Mouse(SDL_MOUSEBUTTONDOWN, 100, 20), 1, TouchPhase::Began, {100, 700}, {0, 0}},
        {Mouse(SDL_MOUSEMOTION, 130, 60), 1, TouchPhase::Moved, {130, 660}, {30, -40}},
        {Mouse(SDL_MOUSEBUTTONDOWN, 130, 60, SDL_BUTTON_RIGHT),
         1,
         TouchPhase::Stationary,
         {130, 660},
         {0, 0}},
        {Mouse(SDL_MOUSEBUTTONUP, 131, 60), 1, TouchPhase::Ended, {131, 660}, {1, 0}},
        {Mouse(SDL_MOUSEMOTION, 10, 10), 0, {}, {}, {}},
    };
    int frame = 0;
    for (const Step& s : steps) {
        SdlInput::HandleEvent(s.event);
        Update();
        // This has to be an ASSERT: with no touch in the list, GetTouch(0) below would have
        // nothing to return.
        ASSERT_EQ(Input::touchCount(), s.count) << "frame " << frame;
        if (s.count) {
            const Touch& t = Input::GetTouch(0);
            EXPECT_EQ(t.fingerId, 0);
            EXPECT_EQ(t.phase, s.phase) << "frame " << frame;
            EXPECT_EQ(t.position, s.position) << "frame " << frame;
            EXPECT_EQ(t.deltaPosition, s.delta) << "frame " << frame;
        }
        ++frame;
    }
    // The pointer is tracked with no finger down too: the last hover at y = 10 reads as 720 - 10 =
    // 710.
    EXPECT_EQ(Input::mousePosition(), Vector2(10, 710));
    EXPECT_TRUE(Input::mousePresent());
    EXPECT_TRUE(Input::GetMouseButton(1)); // the right button was never released
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, MouseButtonsAreDownForOneFrame) {
    SdlInput::HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1));
    Update();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // A frame without events ends the "down" edge but leaves the button held.
    Update();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    SdlInput::HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 1, 1));
    Update();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, TouchFingersGetSmallIdsFromOneAndMouseCopiesAreIgnored) {
    SdlInput::HandleEvent(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f));
    // (640, 180) is the same point as the fractions (0.5, 0.25) on a 1280x720 screen. Were the
    // copy let through, it would add the mouse's finger 0 and the count would be 2.
    SDL_Event copy = Mouse(SDL_MOUSEBUTTONDOWN, 640, 180);
    copy.button.which = SDL_TOUCH_MOUSEID; // SDL's mouse copy of the same touch
    SdlInput::HandleEvent(copy);
    Update();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    // 0.5 * 1280 = 640, and (1 - 0.25) * 720 = 540.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(640, 540));

    // The bottom left corner in SDL's fractions, which is our origin. Id 1 is still held by finger
    // 9001, so this one gets 2.
    SdlInput::HandleEvent(Finger(SDL_FINGERDOWN, 42, 0.0f, 1.0f));
    SdlInput::HandleEvent(Finger(SDL_FINGERMOTION, 9001, 0.75f, 0.25f));
    Update();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The finger moved by 0.25 of the width: 0.25 * 1280 = 320.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(320, 0));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(0, 0));

    // a lifted finger frees its id for the next one
    SdlInput::HandleEvent(Finger(SDL_FINGERUP, 9001, 0.75f, 0.25f));
    Update();
    SdlInput::HandleEvent(Finger(SDL_FINGERDOWN, 7, 0.1f, 0.1f));
    Update();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    SdlInput::HandleEvent(Finger(SDL_FINGERUP, 7, 0.1f, 0.1f));
    SdlInput::HandleEvent(Finger(SDL_FINGERUP, 42, 0.1f, 0.1f));
}

TEST_F(InputTest, SdlKeysMapToKeyCodes) {
    struct {
        SDL_Keycode sym;
        KeyCode key;
    } cases[] = {{SDLK_ESCAPE, KeyCode::Escape},
                 {SDLK_AC_BACK, KeyCode::Escape},
                 {SDLK_RETURN, KeyCode::Return},
                 {SDLK_SPACE, KeyCode::Space},
                 {SDLK_LCTRL, KeyCode::LeftControl},
                 {SDLK_RCTRL, KeyCode::RightControl},
                 {SDLK_LEFT, KeyCode::LeftArrow},
                 {SDLK_UP, KeyCode::UpArrow},
                 {SDLK_a, KeyCode::A},
                 {SDLK_w, KeyCode::W},
                 {SDLK_z, KeyCode::Z},
                 {SDLK_1, KeyCode::Alpha1},
                 {SDLK_F12, KeyCode::F12}};
    // Each key is released before the next row, which the first two rows need: both drive Escape,
    // and the second must see a fresh press.
    for (auto c : cases) {
        SdlInput::HandleEvent(Key(SDL_KEYDOWN, c.sym));
        Update();
        EXPECT_TRUE(Input::GetKeyDown(c.key)) << KeyCodeName(c.key);
        // The repeat and the release fall into the same frame; the repeat must not raise a second
        // "down" edge beside the "up" one.
        SdlInput::HandleEvent(Key(SDL_KEYDOWN, c.sym, 1)); // auto-repeat
        SdlInput::HandleEvent(Key(SDL_KEYUP, c.sym));
        Update();
        EXPECT_FALSE(Input::GetKeyDown(c.key)) << KeyCodeName(c.key);
        EXPECT_TRUE(Input::GetKeyUp(c.key)) << KeyCodeName(c.key);
    }
}

TEST_F(InputTest, SdlControllerAxesAndButtonsMapToOurs) {
    auto axis = [](Uint8 a, Sint16 v) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = 4;
        e.caxis.axis = a;
        e.caxis.value = v;
        return e;
    };
    struct {
        Uint8 sdl;
        Sint16 raw;
        PadAxis axis;
        float read;
    } axes[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, PadAxis::LeftX, 1.0f},
        {SDL_CONTROLLER_AXIS_LEFTX, -32768, PadAxis::LeftX, -1.0f},
        {SDL_CONTROLLER_AXIS_LEFTY, 32767, PadAxis::LeftY, -1.0f}, // SDL's y points down, ours up
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 16384, PadAxis::RightTrigger, 16384.0f / 32767.0f},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, PadAxis::LeftTrigger, 1.0f},
    };
    for (const auto& c : axes) {
        SdlInput::HandleEvent(axis(c.sdl, c.raw));
        Update();
        EXPECT_FLOAT_EQ(Input::GetPadAxis(c.axis), c.read) << PadAxisName(c.axis) << " " << c.raw;
    }

    struct {
        Uint8 sdl;
        PadButton button;
    } buttons[] = {{SDL_CONTROLLER_BUTTON_A, PadButton::A},
                   {SDL_CONTROLLER_BUTTON_B, PadButton::B},
                   {SDL_CONTROLLER_BUTTON_X, PadButton::X},
                   {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
                   {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
                   {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft}};
    for (const auto& c : buttons) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.which = 4;
        e.cbutton.button = c.sdl;
        SdlInput::HandleEvent(e);
        Update();
        EXPECT_TRUE(Input::GetPadButtonDown(c.button)) << PadButtonName(c.button);
        // The same event is sent again with only its type changed. Its state field stays zero in
        // both, so press and release are told apart by the type.
        e.type = SDL_CONTROLLERBUTTONUP;
        SdlInput::HandleEvent(e);
        Update();
        EXPECT_FALSE(Input::GetPadButton(c.button)) << PadButtonName(c.button);
    }
}
