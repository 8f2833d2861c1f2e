#pragma once
#include <memory>
#include <string>
#include <vector>
#include "platform/core/Event.h"
#include "platform/core/Math.h"

struct SDL_Window;
union SDL_Event;

namespace Platform {

struct WindowSettings {
    std::string title = "Vaultry";
    int width = 540;
    int height = 960;
    bool resizable = true;
    // Where the window opens (desktop coordinates); centred when not given.
    bool positioned = false;
    int x = 0, y = 0;
    // No SDL window at all: the renderer draws into memory (screenshots and tests still work).
    bool headless = false;
};

// SDL's video start (and events), held for as long as this lives; a window opened meanwhile nests
// its own start and end inside it. Made before any thread exists, the display's start runs at
// single-threaded speed: Xlib reads the keyboard's compose table a character at a time through
// stdio, which locks every call once a process has threads (with them the start took half as long
// again). A start that fails is left to the window, which tries again and says why.
class VideoStart {
public:
    VideoStart();
    ~VideoStart();
    VideoStart(const VideoStart&) = delete;
    VideoStart& operator=(const VideoStart&) = delete;
    bool Started() const { return _started; }

private:
    bool _started = false;
};

// The game window. Initialises SDL's video subsystem (and events) for its lifetime; call SDL_Quit
// after everything SDL-based is gone. Sizes are output pixels (the drawable size on high-DPI screens).
class Window {
public:
    explicit Window(const WindowSettings& settings = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Headless() const { return _window == nullptr; }
    SDL_Window* Raw() const { return _window; }

    // Resizes the window (or the headless surface); fires Resized.
    void SetSize(int width, int height);
    // Follows SDL window size changes; true when the event was a resize. Feed every event.
    bool HandleEvent(const SDL_Event& event);
    Event<int, int>& Resized() { return _resized; }

    // Full screen on the desktop's display mode, or back to the window it was.
    void SetFullscreen(bool on);
    bool Fullscreen() const;
    void ToggleFullscreen() { SetFullscreen(!Fullscreen()); }
    // The window's place and size in desktop points while it is a plain window (not full screen,
    // not maximised): the last such geometry seen, kept across a full-screen spell.
    struct Geometry {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Geometry&) const = default;
    };
    Geometry WindowedGeometry() const { return _windowed; }
    // Moves and resizes the plain window (fires Resized when the size changes).
    void SetGeometry(const Geometry& g);
    // The usable bounds of every display, in desktop points (none headless).
    static std::vector<Geometry> DisplayBounds();
    // The window's icon from an image file (PNG or SVG); false when it cannot be read.
    bool SetIcon(const std::string& imageFile);
    // As SetIcon, but the picture is decoded on a worker and set by a later ApplyLoadedIcon, so
    // that the first frame never waits for it.
    void LoadIconAsync(const std::string& imageFile);
    // Sets the icon LoadIconAsync decoded once it is ready; true when there is nothing left to set.
    bool ApplyLoadedIcon();

    // SDL mouse coordinates (window points, y down) to screen pixels (y up).
    Vec2 PointToScreen(float windowX, float windowY) const;
    // SDL finger coordinates (0..1, y down) to screen pixels (y up).
    Vec2 NormalizedToScreen(float nx, float ny) const;

private:
    void RefreshSize();
    void RememberGeometry();

    SDL_Window* _window = nullptr;
    int _width = 0, _height = 0;          // output pixels
    int _pointsW = 0, _pointsH = 0;       // window points (mouse coordinates)
    Event<int, int> _resized;
    Geometry _windowed;
    struct PendingIcon;
    std::unique_ptr<PendingIcon> _icon;
};

} // namespace Platform
