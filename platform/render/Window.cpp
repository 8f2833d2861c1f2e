/*
 * Opens the game's SDL window, or keeps just a size in memory when headless, and turns SDL's
 * window events and input coordinates into output pixels. A null _window marks the headless case,
 * which the methods test before calling SDL. Sizes are held both in window points and in pixels;
 * RefreshSize reads the two together, and SetFullscreen and HandleEvent compare the pixels before
 * and after it to decide whether to fire the resize event. RememberGeometry keeps the last
 * plain-window rectangle. An icon is decoded at once, or on a worker whose result ApplyLoadedIcon
 * must collect later.
 */
#include "platform/render/Window.h"
#include <SDL.h>
#include <SDL_image.h>
#include <future>
#include <stdexcept>
#include <string>

namespace Platform {

VideoStart::VideoStart() : _started(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {}

VideoStart::~VideoStart() {
    // SDL counts the starts of a subsystem, so only a start that succeeded may be undone; an extra
    // quit would take away one that a window still holds.
    if (_started) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Window::Window(const WindowSettings& settings) {
    if (settings.headless) {
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
            throw std::runtime_error(std::string("Cannot start SDL events: ") + SDL_GetError());
        _width = _pointsW = std::max(1, settings.width);
        _height = _pointsH = std::max(1, settings.height);
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("Cannot start SDL video: ") + SDL_GetError());
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (settings.resizable ? SDL_WINDOW_RESIZABLE : 0);
    const int x = settings.positioned ? settings.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = settings.positioned ? settings.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    _window = SDL_CreateWindow(settings.title.c_str(), x, y, std::max(1, settings.width), std::max(1, settings.height), flags);
    if (!_window) {
        // The destructor does not run when a constructor throws, so the start is undone here. The
        // error text is copied first because shutting down may replace it.
        std::string err = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("Cannot open the window: " + err);
    }
    RefreshSize();
    RememberGeometry();
}

Window::~Window() {
    _icon.reset(); // waits for its worker
    if (_window) {
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    } else {
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
}

void Window::RefreshSize() {
    if (!_window) return;
    SDL_GetWindowSize(_window, &_pointsW, &_pointsH);
    SDL_GetWindowSizeInPixels(_window, &_width, &_height);
    // Without a usable pixel size, points and pixels are taken as equal, and PointToScreen then
    // scales by 1.
    if (_width <= 0 || _height <= 0) {
        _width = _pointsW;
        _height = _pointsH;
    }
}

void Window::SetSize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (_window) {
        SDL_SetWindowSize(_window, width, height);
        RefreshSize();
    } else {
        _width = _pointsW = width;
        _height = _pointsH = height;
    }
    _resized.Fire(_width, _height);
}

void Window::RememberGeometry() {
    if (!_window) return;
    // Sizes seen in these states would overwrite the rectangle to return to, so the last plain one
    // is kept.
    if (SDL_GetWindowFlags(_window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
    Geometry g;
    SDL_GetWindowPosition(_window, &g.x, &g.y);
    SDL_GetWindowSize(_window, &g.width, &g.height);
    if (g.width > 0 && g.height > 0) _windowed = g;
}

void Window::SetFullscreen(bool on) {
    if (!_window || on == Fullscreen()) return;
    // Must come before the switch: once the full-screen flag is set, RememberGeometry ignores the
    // window.
    if (on) RememberGeometry();
    SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    int w = _width, h = _height;
    RefreshSize();
    if (w != _width || h != _height) _resized.Fire(_width, _height);
}

void Window::SetGeometry(const Geometry& g) {
    if (!_window) return;
    SDL_SetWindowPosition(_window, g.x, g.y);
    SetSize(g.width, g.height);
    RememberGeometry();
}

// SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this test covers the
// mode SetFullscreen uses.
bool Window::Fullscreen() const { return _window && (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0; }

std::vector<Window::Geometry> Window::DisplayBounds() {
    std::vector<Geometry> out;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return out;
    const int n = SDL_GetNumVideoDisplays();
    for (int i = 0; i < n; ++i) {
        SDL_Rect r;
        // The full bounds are the fallback for the usable ones; a display that yields neither is
        // left out, so positions in the result need not match SDL's display indices.
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 || SDL_GetDisplayBounds(i, &r) == 0) out.push_back({r.x, r.y, r.w, r.h});
    }
    return out;
}

namespace {
// An SVG is rasterised at a window icon's size rather than its own (often 512 pixels or more).
std::shared_ptr<SDL_Surface> DecodeIcon(const std::string& file) {
    constexpr int kIconSize = 128;
    SDL_Surface* s = nullptr;
    if (file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0) {
        if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
            s = IMG_LoadSizedSVG_RW(rw, kIconSize, kIconSize);
            // IMG_LoadSizedSVG_RW leaves the stream open, so it is closed here whether or not the
            // decoding worked.
            SDL_RWclose(rw);
        }
    } else {
        s = IMG_Load(file.c_str());
    }
    return s ? std::shared_ptr<SDL_Surface>(s, SDL_FreeSurface) : nullptr;
}
} // namespace

struct Window::PendingIcon {
    std::future<std::shared_ptr<SDL_Surface>> surface;
};

bool Window::SetIcon(const std::string& imageFile) {
    if (!_window) return false;
    auto icon = DecodeIcon(imageFile);
    if (!icon) return false;
    SDL_SetWindowIcon(_window, icon.get());
    return true;
}

void Window::LoadIconAsync(const std::string& imageFile) {
    if (!_window) return;
    // A future from std::async waits for its worker when destroyed, so replacing an icon that is
    // still loading blocks until the older decode ends. The file name is captured by value because
    // the caller's string may be gone before the worker reads it.
    _icon = std::make_unique<PendingIcon>(PendingIcon{std::async(std::launch::async, [imageFile] {
        auto icon = DecodeIcon(imageFile);
        SDL_TLSCleanup(); // the per-thread state SDL may have kept for this worker (an error text)
        return icon;
    })});
}

bool Window::ApplyLoadedIcon() {
    if (!_icon) return true;
    // A wait of zero seconds merely polls, so this can be called every frame without stalling.
    if (_icon->surface.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    if (auto icon = _icon->surface.get(); icon && _window) SDL_SetWindowIcon(_window, icon.get());
    _icon.reset();
    return true;
}

bool Window::HandleEvent(const SDL_Event& e) {
    if (!_window || e.type != SDL_WINDOWEVENT || e.window.windowID != SDL_GetWindowID(_window)) return false;
    if (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) RememberGeometry();
    if (e.window.event != SDL_WINDOWEVENT_SIZE_CHANGED && e.window.event != SDL_WINDOWEVENT_RESIZED) return false;
    int w = _width, h = _height;
    RefreshSize();
    // One resize can arrive as both SIZE_CHANGED and RESIZED, and SetSize has already refreshed
    // the sizes itself; comparing pixels keeps such repeats from firing again.
    if (w != _width || h != _height) _resized.Fire(_width, _height);
    return true;
}

// Scales points to pixels, then flips y. With 540x960 points on 1080x1920 pixels, the point (100,
// 200) becomes (200, 1920 - 400) = (200, 1520).
Vec2 Window::PointToScreen(float x, float y) const {
    float sx = _pointsW > 0 ? static_cast<float>(_width) / _pointsW : 1.0f;
    float sy = _pointsH > 0 ? static_cast<float>(_height) / _pointsH : 1.0f;
    return {x * sx, static_cast<float>(_height) - y * sy};
}

// On 1080x1920 pixels, (0.25, 0.25) becomes (270, 1440).
Vec2 Window::NormalizedToScreen(float nx, float ny) const {
    return {nx * static_cast<float>(_width), (1.0f - ny) * static_cast<float>(_height)};
}

} // namespace Platform
