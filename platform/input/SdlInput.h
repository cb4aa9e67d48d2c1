// The window's input backend: the window's event loop hands every SDL event here, and the mouse,
// touch-screen fingers and keys go into the input queue. Game code never includes this header.
#pragma once

union SDL_Event;

class SdlInput {
public:
    // Takes one polled event; events that are not input are ignored. Main thread only.
    static void HandleEvent(const SDL_Event& event);
    // Starts SDL's game controller support: every controller plugged in now or later reports
    // through HandleEvent. False, with a log line, when the system offers none (the game plays on
    // without). StopControllers lets go of them at the end of the run.
    static bool StartControllers();
    static void StopControllers();
};
