// Libraries loaded at run time, pinned so that their unloading cannot hide what they hold.
#include "app/LibraryPins.h"

#include <dlfcn.h>
#include <link.h>

namespace {
int LoadCount(dl_phdr_info* info, size_t, void* out) {
    *static_cast<unsigned long long*>(out) = info->dlpi_adds;
    return 1; // every entry carries the same counter
}

int Pin(dl_phdr_info* info, size_t, void*) {
    // the program itself has no name
    if (info->dlpi_name && info->dlpi_name[0] != '\0')
        dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}
} // namespace

void LibraryPins::BeginFrame() {
    unsigned long long loads = 0;
    dl_iterate_phdr(LoadCount, &loads);
    if (loads == loadsSeen_) return;
    loadsSeen_ = loads;
    dl_iterate_phdr(Pin, nullptr);
}

#ifdef PARKYARD_SANITIZE
// Libraries that keep a block for the life of the process with no pointer left to it: the message
// bus client that SDL's X11 video opens. Matched by module, so no frame of the game can match.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
#endif
