// SDL events to input events. Window coordinates become pixels of the drawing surface with the
// origin at the bottom-left; touch fingers get small ids from 1 up, the mouse is finger 0.
#include "platform/input/SdlInput.h"

#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/input/Input.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include <SDL.h>

namespace {

// Translates each SDL event into zero or more InputEvents, appended through Queue or QueuePad in
// the order Input should process them. HandleEvent picks the case, and the helpers above it
// convert coordinates, keys, buttons and axes to the game's own terms. The three variables here
// carry state between events: which small id a touching finger has, which controllers are open,
// and whether the mouse is currently playing finger 0. StartControllers has to succeed before
// controller events arrive, and StopControllers empties the controller map again.
std::map<SDL_FingerID, int> gFingerIds;
std::map<SDL_JoystickID, SDL_GameController*> gControllers; // open controllers by instance id
// True from a queued FingerDown of finger 0 until its FingerUp, so the mouse never queues two
// downs or two ups in a row.
bool gMouseFingerDown = false;

// Mouse coordinates are in window points; the surface may have more pixels (high-density screens).
Vector2 MousePixels(Uint32 windowId, int x, int y) {
    // The scale stays 1 when the window is gone or reports a zero size, which also avoids dividing
    // by zero.
    float sx = 1.0f, sy = 1.0f;
    if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
        int ww = 0, wh = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        SDL_GetWindowSizeInPixels(w, &pw, &ph);
        if (ww > 0 && wh > 0 && pw > 0 && ph > 0) {
            sx = static_cast<float>(pw) / static_cast<float>(ww);
            sy = static_cast<float>(ph) / static_cast<float>(wh);
        }
    }
    // Scales first, then flips y. With an 800x600 window on a 1600x1200 surface the scale is 2, so
    // the point (100, 50) becomes (200, 1200 - 100) = (200, 1100).
    return {static_cast<float>(x) * sx, static_cast<float>(Screen::height()) - static_cast<float>(y) * sy};
}

// SDL gives touch positions as fractions of the window from the top-left corner, so no window
// scale is needed: y = 0.25 on a surface 1000 pixels high becomes 750.
Vector2 TouchPixels(float x, float y) {
    return {x * static_cast<float>(Screen::width()), (1.0f - y) * static_cast<float>(Screen::height())};
}

// Returns the finger's existing id, or gives it the lowest one not in use. With ids 1 and 2 held,
// lifting the first frees 1, and the next new finger gets 1 while the other keeps 2.
int FingerIdFor(SDL_FingerID sdlId) {
    auto it = gFingerIds.find(sdlId);
    if (it != gFingerIds.end()) return it->second;
    int id = 1;
    auto taken = [&](int candidate) {
        return std::any_of(gFingerIds.begin(), gFingerIds.end(),
                           [&](const auto& p) { return p.second == candidate; });
    };
    while (taken(id))
        ++id;
    gFingerIds[sdlId] = id;
    return id;
}

KeyCode MouseButtonKey(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return KeyCode::Mouse0;
    case SDL_BUTTON_RIGHT:
        return KeyCode::Mouse1;
    case SDL_BUTTON_MIDDLE:
        return KeyCode::Mouse2;
    default:
        return KeyCode::None;
    }
}

KeyCode KeyFromSdl(SDL_Keycode sym) {
    // Letters, digits and F1 to F12 are mapped by offset, so their runs in KeyCode must stay
    // unbroken and in this order: SDLK_c is 2 past SDLK_a and gives KeyCode::C.
    if (sym >= SDLK_a && sym <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sym - SDLK_0));
    if (sym >= SDLK_F1 && sym <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sym - SDLK_F1));
    switch (sym) {
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    default:
        return KeyCode::None;
    }
}

void Queue(InputEvent::Kind kind, int finger, Vector2 at, KeyCode key = KeyCode::None) {
    Input::Enqueue({kind, finger, at, key});
}

// Buttons without a PadButton here, such as the guide button and stick clicks, give nullopt, and
// HandleEvent then queues nothing.
std::optional<PadButton> PadButtonFromSdl(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
        return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
        return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
        return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
        return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
        return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return PadButton::DpadRight;
    default:
        return std::nullopt;
    }
}

// SDL's raw axis values to ours: sticks -1 ... 1 with y up (SDL's y points down), triggers 0 ... 1.
std::optional<std::pair<PadAxis, float>> PadAxisFromSdl(Uint8 axis, Sint16 raw) {
    // The raw range is lopsided: 32767 gives exactly 1, but -32768 would give slightly less than
    // -1, hence the clamp.
    const float v = std::max(-1.0f, static_cast<float>(raw) / 32767.0f);
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        return std::pair{PadAxis::LeftX, v};
    case SDL_CONTROLLER_AXIS_LEFTY:
        // A stick pushed fully up reports a negative raw value, so -32767 becomes +1.
        return std::pair{PadAxis::LeftY, -v};
    case SDL_CONTROLLER_AXIS_RIGHTX:
        return std::pair{PadAxis::RightX, v};
    case SDL_CONTROLLER_AXIS_RIGHTY:
        return std::pair{PadAxis::RightY, -v};
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        return std::pair{PadAxis::LeftTrigger, std::max(0.0f, v)};
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        return std::pair{PadAxis::RightTrigger, std::max(0.0f, v)};
    default:
        return std::nullopt;
    }
}

void QueuePad(InputEvent::Kind kind, SDL_JoystickID pad, int control = 0, float value = 0.0f) {
    Input::Enqueue(InputEvent::ForPad(kind, static_cast<int>(pad), control, value));
}

// Takes a device index, which is valid only for opening; everything afterwards uses the instance
// id, which stays with the controller while it is connected.
void OpenController(int deviceIndex) {
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        Log::Warning(std::string("Input: a controller could not be opened: ") + SDL_GetError());
        return;
    }
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    if (gControllers.count(id)) { // SDL reports the ones present at start-up twice at times
        // Opening a controller twice returns the same handle with a raised reference count, so
        // this close only gives back the extra reference and the stored handle stays open.
        SDL_GameControllerClose(c);
        return;
    }
    gControllers[id] = c;
    const char* name = SDL_GameControllerName(c);
    Log::Info(std::string("Input: controller connected: ") + (name ? name : "unnamed"));
    QueuePad(InputEvent::Kind::PadAdded, id);
}

// An id that is not in the map is ignored, so PadRemoved is queued only for a controller that was
// announced with PadAdded.
void CloseController(SDL_JoystickID id) {
    auto it = gControllers.find(id);
    if (it == gControllers.end()) return;
    SDL_GameControllerClose(it->second);
    gControllers.erase(it);
    Log::Info("Input: controller disconnected");
    QueuePad(InputEvent::Kind::PadRemoved, id);
}

} // namespace

void SdlInput::HandleEvent(const SDL_Event& e) {
    using K = InputEvent::Kind;
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) return; // the touch events already report it
        Vector2 at = MousePixels(e.button.windowID, e.button.x, e.button.y);
        bool press = e.type == SDL_MOUSEBUTTONDOWN;
        // The move goes first so that the pointer is already at the click position when the press
        // or release is processed.
        Queue(K::MouseMove, 0, at);
        Queue(press ? K::KeyDown : K::KeyUp, 0, at, MouseButtonKey(e.button.button));
        // Only the left button drives finger 0. The comparison drops a release whose finger was
        // already lifted on focus loss, and a release with no press before it.
        if (e.button.button == SDL_BUTTON_LEFT && press != gMouseFingerDown) {
            gMouseFingerDown = press;
            Queue(press ? K::FingerDown : K::FingerUp, 0, at);
        }
        break;
    }
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;
        Vector2 at = MousePixels(e.motion.windowID, e.motion.x, e.motion.y);
        Queue(K::MouseMove, 0, at);
        if (gMouseFingerDown) Queue(K::FingerMove, 0, at);
        break;
    }
    case SDL_FINGERDOWN:
        Queue(K::FingerDown, FingerIdFor(e.tfinger.fingerId), TouchPixels(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERMOTION:
        Queue(K::FingerMove, FingerIdFor(e.tfinger.fingerId), TouchPixels(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERUP:
        // The id must be looked up before the erase below frees it; the other way round,
        // FingerIdFor would register the finger anew and could return a different id.
        Queue(K::FingerUp, FingerIdFor(e.tfinger.fingerId), TouchPixels(e.tfinger.x, e.tfinger.y));
        gFingerIds.erase(e.tfinger.fingerId);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Auto-repeat of a held key is dropped, so one physical press queues one KeyDown.
        if (e.key.repeat) return;
        KeyCode key = KeyFromSdl(e.key.keysym.sym);
        if (key != KeyCode::None) Queue(e.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp, 0, {}, key);
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        // For this event `which` is a device index, whereas the removal, axis and button events
        // below carry the instance id.
        OpenController(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        CloseController(e.cdevice.which);
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (auto a = PadAxisFromSdl(e.caxis.axis, e.caxis.value))
            QueuePad(K::PadAxisMoved, e.caxis.which, static_cast<int>(a->first), a->second);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (auto b = PadButtonFromSdl(e.cbutton.button))
            QueuePad(e.type == SDL_CONTROLLERBUTTONDOWN ? K::PadButtonDown : K::PadButtonUp, e.cbutton.which,
                     static_cast<int>(*b));
        break;
    case SDL_WINDOWEVENT:
        // a button released outside an unfocused window never reports back: lift the mouse finger
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && gMouseFingerDown) {
            // Cleared here so that a button release arriving later does not queue a second
            // FingerUp.
            gMouseFingerDown = false;
            // A window event carries no pointer position, so the finger lifts at the last one
            // Input knows.
            Vector2 at = Input::mousePosition();
            Queue(K::FingerUp, 0, at);
            Queue(K::KeyUp, 0, at, KeyCode::Mouse0);
        }
        break;
    default:
        break;
    }
}

bool SdlInput::StartControllers() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("Input: no game controller support: ") + SDL_GetError());
        return false;
    }
    return true;
}

// Does nothing when controller support is not running. Otherwise the handles are closed before the
// subsystem they belong to shuts down, and each one queues its PadRemoved.
void SdlInput::StopControllers() {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    // CloseController erases the entry, so each pass takes the first one left instead of keeping
    // an iterator.
    while (!gControllers.empty())
        CloseController(gControllers.begin()->first);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}
