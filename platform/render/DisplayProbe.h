#pragma once
#include <optional>

struct SDL_Window;

namespace Platform {

// Whether the window's X server offers OpenGL drawn by a graphics card: DRI3 or DRI2 (Mesa's
// hardware drivers) or NVIDIA's own GLX. Without them (Xvfb, most VNC servers) OpenGL there is
// Mesa drawing on the CPU. Asks the server, so no OpenGL driver is loaded to find out. None when
// the window is not on X11.
std::optional<bool> X11DirectRendering(SDL_Window* window);

} // namespace Platform
