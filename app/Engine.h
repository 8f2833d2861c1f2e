#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "platform/assets/Assets.h"
#include "platform/audio/Audio.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/scene/Scene.h"
#include "platform/serial/SceneLoader.h"
#include "platform/tasks/Tasks.h"
#include "platform/time/Clock.h"
#include "platform/tween/Tweens.h"

namespace Vaultry::App {

struct EngineSettings {
    std::string assetDir;
    std::string dataDir;
    bool headless = false;
    bool simTime = false;
    int width = 540, height = 960;
    std::uint64_t seed = 0;
    bool seeded = false;
    bool withPrefsOnDisk = true; // false: an in-memory store (tests that must not touch the disk)
    Platform::RenderPath renderPath = Platform::RenderPath::Software; // with a window; headless is software
    bool drawHeadless = false; // headless, draw (and rasterise for) every frame as a window would (benchmarks)
    bool restoreGeometry = true; // open the window where it was left (data folder), when that still fits
    std::vector<std::string> firstSprites; // the first screen's pictures, decoded while the window opens
};

// The platform services of one running game and the frame that drives them. The order of a frame
// is written down in Frame() and nowhere else:
//   events -> frame-start hooks (script, messages from the phone side) -> input -> clock
//   -> tickable services (the game screen's tick drives room input) -> component steps
//   -> tweens and timers -> deferred destruction -> render (room camera, then the UI, then overlays).
class Engine {
public:
    // startWorkers, when given, starts the host's own workers once threads may run (see the constructor).
    explicit Engine(const EngineSettings& settings, const std::function<void()>& startWorkers = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One frame; false once the window was closed or Quit() was called. Headless, the frame is
    // drawn only when RequestDraw() was called for it (nothing looks otherwise). With a window on
    // the real clock a frame that drew nothing new, with no tween, task or timer due, waits for the
    // next event (or the next timer) instead of spinning.
    bool Frame();
    // Draws the current state: the room camera, the UI, the overlays; true when anything was
    // drawn or presented (not the same as the frame shown).
    bool Draw();
    // Headless: draw this frame (a screenshot follows it).
    void RequestDraw() { _drawRequested = true; }
    // Keeps this frame's loop from waiting for events (something the engine cannot see is running).
    void StayAwake() { _stayAwake = true; }
    // Frames are paced to about 60 a second on the real clock once this is on (the default). Off,
    // frames follow each other at once, and one that shows nothing new does no work ahead either.
    void SetPacing(bool on);
    void Quit() { _quit = true; }
    bool Quitting() const { return _quit; }
    // Keeps the window's geometry in the data folder for the next run (windowed runs only).
    void SaveWindowGeometry();

    Platform::Clock& Clock() { return _clock; }
    Platform::Random& Random() { return _random; }
    Platform::Scene& Scene() { return *_scene; }
    Platform::Scheduler& Scheduler() { return *_scheduler; }
    Platform::Tweens& Tweens() { return *_tweens; }
    Platform::Input& Input() { return _input; }
    Platform::Assets& Assets() { return *_assets; }
    Platform::Audio& Audio() { return *_audio; }
    Platform::Window& Window() { return *_window; }
    Platform::Renderer& Renderer() { return *_renderer; }
    Platform::Camera& Camera() { return _camera; }
    Platform::IPrefs& Prefs() { return *_prefs; }
    std::shared_ptr<Platform::IPrefs> PrefsPtr() { return _prefs; }
    Platform::ComponentRegistry& Registry() { return _registry; }
    Platform::SceneLoader& Loader() { return _loader; }
    const EngineSettings& Settings() const { return _settings; }

    // Window pixels (x right, y down) <-> screen pixels (y up).
    Platform::Vec2 WindowToScreen(float x, float y) const;
    Platform::Vec2 ScreenToWindow(Platform::Vec2 screen) const;

    // Hooks the game installs. Each list runs in order at its place in the frame.
    std::vector<std::function<void()>> onFrameStart;   // before input is read
    std::vector<std::function<void()>> onTick;         // tickable services
    std::vector<std::function<void()>> onLateUpdate;   // after tweens and timers
    std::vector<std::function<void()>> onDrawBackdrop; // before the room: what fills the letterbox bars
    std::vector<std::function<void()>> onDrawUi;       // after the room
    std::vector<std::function<void()>> onDrawOverlay;  // above everything (adverts)
    std::vector<std::function<void()>> onFrameEnd;     // after the frame is presented

private:
    EngineSettings _settings;
    Platform::Clock _clock;
    Platform::Random _random;
    Platform::Input _input;
    std::unique_ptr<Platform::VideoStart> _video; // ends after the window
    std::unique_ptr<Platform::Window> _window;
    std::unique_ptr<Platform::Renderer> _renderer;
    std::unique_ptr<Platform::Assets> _assets;
    std::shared_ptr<Platform::Audio> _audio;
    std::shared_ptr<Platform::IPrefs> _prefs;
    std::unique_ptr<Platform::Scene> _scene;
    std::unique_ptr<Platform::Scheduler> _scheduler;
    std::unique_ptr<Platform::Tweens> _tweens;
    Platform::Camera _camera;
    Platform::ComponentRegistry _registry;
    Platform::SceneLoader _loader{_registry};
    std::uint64_t _lastTicks = 0;
    std::uint64_t _waitedTicks = 0; // waited for events since the last frame (not a stall)
    bool _quit = false;
    bool _drawRequested = false;
    bool _stayAwake = false;
    bool _pacing = true;
    bool _iconPending = true;
};

} // namespace Vaultry::App
