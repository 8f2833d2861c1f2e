/*
 * Asks the window's X server whether it lists one of three direct-rendering extensions, calling
 * Xlib through a pointer looked up at run time.
 */
#include "platform/render/DisplayProbe.h"
#include <SDL.h>
#include <SDL_syswm.h>

namespace Platform {

std::optional<bool> X11DirectRendering(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo needs the caller's SDL version filled in first and fails without it.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    // SDL's X11 driver has loaded the library already; this only takes another reference to it.
    void* x11 = SDL_LoadObject("libX11.so.6");
    if (!x11) return std::nullopt;
    using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
    auto query = reinterpret_cast<QueryExtension>(SDL_LoadFunction(x11, "XQueryExtension"));
    std::optional<bool> direct;
    if (query) {
        // From here the answer is yes or no; none is left for a missing XQueryExtension.
        direct = false;
        for (const char* name : {"DRI3", "DRI2", "NV-GLX"}) {
            int opcode = 0, event = 0, error = 0;
            if (query(info.info.x11.display, name, &opcode, &event, &error)) {
                direct = true;
                break;
            }
        }
    }
    // Only after the last call through query, which points into this library.
    SDL_UnloadObject(x11);
    return direct;
#else
    (void)window;
    return std::nullopt;
#endif
}

} // namespace Platform
