// The window's input backend: the window's event loop hands every SDL event here, and the mouse,
// touch-screen fingers and keys go into the input queue. Game code never includes this header.
#pragma once

union SDL_Event;

class SdlInput {
public:
    // Takes one polled event; events that are not input are ignored. Main thread only.
    static void HandleEvent(const SDL_Event& event);
};
