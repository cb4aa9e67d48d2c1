// Loads the GL function table through SDL, which knows how the current context exposes them.
#include "platform/render/GlApi.h"

#include "platform/engine/Log.h"

#include <string>

#include <SDL.h>

// The one table the GL calls go through; its entries are usable only after Load has returned true.
GlApi gl;

bool GlApi::Load() {
// Expanded once for each entry of the function list. The first missing function ends the load,
// leaving later entries unset, so false means the table must not be used.
#define PARKYARD_GL_LOAD(type, name)                                                                         \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));                                        \
    if (!name) {                                                                                             \
        Log::Error(std::string("Render: the GL context lacks gl") + #name);                                  \
        return false;                                                                                        \
    }
    PARKYARD_GL_FUNCTIONS(PARKYARD_GL_LOAD)
#undef PARKYARD_GL_LOAD
    return true;
}
