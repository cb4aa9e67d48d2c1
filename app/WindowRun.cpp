// The window run. Until the renderer arrives there is no window to open.
#include "app/Runs.h"

#include <cstdio>

int RunWindow(const Options&) {
    std::fprintf(stderr, "parkyard: this build has no window yet; run it with --headless\n");
    return 1;
}
