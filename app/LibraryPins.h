// Sanitizer builds: the libraries that the window loads at run time (the GL driver and what it
// brings) are kept loaded until the process ends. Unloaded at the window's close, the allocations
// that their globals still hold would all be reported as leaks, though they are the driver's and it
// keeps them for the life of the process. Kept loaded, the leak check sees those globals and reports
// only memory that nothing refers to, which includes every leak of the game's own.
#pragma once

#include "platform/engine/Engine.h"

class LibraryPins : public EngineModule {
public:
    // Pins each library loaded since the last frame; a frame that loaded none costs one walk of the
    // list's first entry.
    void BeginFrame() override;

private:
    unsigned long long loadsSeen_ = 0;
};
