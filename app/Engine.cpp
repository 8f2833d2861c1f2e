#include "app/Engine.h"
#include <SDL.h>
#include <algorithm>
#include <filesystem>
#include <future>
#include <string_view>
#include "app/WindowGeometry.h"
#include "platform/log/Log.h"
#include "platform/prefs/SqlitePrefs.h"

namespace Vaultry::App {

namespace {
struct OpenedStore {
    std::shared_ptr<Platform::IPrefs> prefs; // none when it cannot be opened
    std::string warning;                     // why, said once on the main thread
};

// A store that cannot be opened never stops the game: it plays on defaults, and says once why.
OpenedStore OpenStore(const std::string& dataDir) {
    OpenedStore o;
    try {
        o.prefs = std::make_shared<Platform::SqlitePrefs>(dataDir);
    } catch (const Platform::PrefsInUse& e) {
        o.warning = std::string(e.what()) +
                    ": another Vaultry is running on this data folder; this one plays without saving progress";
    } catch (const std::exception& e) {
        o.warning = std::string(e.what()) + "; the game plays on defaults and cannot save progress";
    }
    return o;
}
} // namespace

Engine::Engine(const EngineSettings& settings, const std::function<void()>& startWorkers) : _settings(settings) {
    if (settings.headless) {
        // No window and no sound card: the offscreen/dummy drivers open instantly.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    if (settings.seeded) _random.Seed(settings.seed);
    const auto geometry = settings.headless ? std::nullopt : WindowGeometry::Load(settings.dataDir);
    _assets = std::make_unique<Platform::Assets>(settings.assetDir);
    if (!settings.dataDir.empty()) _assets->SetRasterCache(std::filesystem::path(settings.dataDir) / "cache" / "sprites");
    // The first screen's pictures are decoded on workers while the window opens, at the scale of
    // the window about to open (as it opens or as it was left); a window that turns out otherwise
    // has them made again at its own.
    const bool decodeAhead = !settings.firstSprites.empty() && (!settings.headless || settings.drawHeadless);
    float aheadScale = 1;
    if (decodeAhead) {
        const bool restored = geometry && settings.restoreGeometry;
        aheadScale = Platform::Camera(restored ? geometry->width : settings.width, restored ? geometry->height : settings.height)
                         .ReferenceScale();
    }
    // On X11, SDL's video starts before any worker thread exists: Xlib reads the keyboard's compose
    // table a character at a time through stdio, which locks every call once a process has threads
    // (the display's start took half as long again). Pictures still to be rasterised start first
    // instead, and rasterise while the display starts. Other drivers start in a millisecond or two,
    // which the workers had better not wait for.
    const char* forced = SDL_getenv("SDL_VIDEODRIVER");
    const bool xlib = !forced || std::string_view(forced).find("x11") != std::string_view::npos;
    if (!settings.headless && xlib && !(decodeAhead && _assets->RasterisesAhead(settings.firstSprites, aheadScale)))
        _video = std::make_unique<Platform::VideoStart>();
    if (startWorkers) startWorkers();
    // The store on disk opens on a worker while the window opens (its checks take milliseconds).
    std::future<OpenedStore> store;
    if (settings.withPrefsOnDisk) store = std::async(std::launch::async, OpenStore, settings.dataDir);
    if (decodeAhead) _assets->DecodeAhead(settings.firstSprites, aheadScale);
    Platform::WindowSettings ws;
    ws.width = settings.width;
    ws.height = settings.height;
    ws.headless = settings.headless;
    _window = std::make_unique<Platform::Window>(ws);
    if (!settings.headless) {
        _window->LoadIconAsync((std::filesystem::path(settings.assetDir) / "sprites/UI/app_icon.svg").string());
        // A geometry that no longer fits any display (a monitor unplugged, a smaller screen) is ignored.
        if (geometry && settings.restoreGeometry && WindowGeometry::Fits(*geometry, Platform::Window::DisplayBounds()))
            _window->SetGeometry(*geometry);
    }
    Platform::RendererSettings rs;
    rs.path = settings.renderPath;
    _renderer = std::make_unique<Platform::Renderer>(*_window, rs);
    if (store.valid()) {
        OpenedStore opened = store.get();
        _prefs = std::move(opened.prefs);
        if (!opened.warning.empty()) Platform::Log::Warning(opened.warning);
    }
    if (!_prefs) _prefs = std::make_shared<Platform::MemoryPrefs>();
    _assets->AttachDevice(_renderer->Device());
    _assets->SetRasterOnDemand(settings.headless && !settings.drawHeadless);
    _renderer->SetAssets(_assets.get());
    _audio = std::make_shared<Platform::Audio>();
    if (settings.headless) {
        // Opened at once on a worker; the first sound or music loaded waits for what is left.
        _audio->OpenInBackground();
    } else {
        // With a window the device opens when the host asks (the game: once its first screen is
        // up), so that loading the mixer and its forty libraries neither holds up nor weighs on
        // the start; until then nothing waits for it, and the music asked for starts then.
        _audio->SetWaitForDevice(false);
    }
    _audio->RegisterLoaders(*_assets);
    _scene = std::make_unique<Platform::Scene>(_clock);
    _scheduler = std::make_unique<Platform::Scheduler>(_clock);
    _tweens = std::make_unique<Platform::Tweens>(_clock);
    _camera.SetScreenSize(_window->Width(), _window->Height());
    _assets->SetRasterScale(_camera.ReferenceScale());
    _window->Resized().Subscribe([this](int w, int h) {
        _camera.SetScreenSize(w, h);
        _assets->SetRasterScale(_camera.ReferenceScale());
    });
    _lastTicks = SDL_GetTicks64();
}

Engine::~Engine() {
    // Scene objects first (their components reach the services below), then the services.
    _scene.reset();
    _tweens.reset();
    _scheduler.reset();
    _prefs.reset();
    _audio.reset();
    _assets.reset();
    _renderer.reset();
    _window.reset();
}

namespace {
// Sleeps until an event arrives or timeoutMs pass. Drivers that can block on their event source
// do; on the others SDL would wake every millisecond to look, so look every 10 ms instead.
void WaitForEvent(int timeoutMs) {
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string name = driver ? driver : "";
    if (name == "x11" || name == "wayland" || name == "windows" || name == "cocoa") {
        SDL_WaitEventTimeout(nullptr, timeoutMs);
        return;
    }
    std::uint64_t end = SDL_GetTicks64() + static_cast<std::uint64_t>(timeoutMs);
    for (;;) {
        SDL_PumpEvents();
        if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return;
        std::uint64_t now = SDL_GetTicks64();
        if (now >= end) return;
        SDL_Delay(static_cast<Uint32>(std::min<std::uint64_t>(10, end - now)));
    }
}
} // namespace
void Engine::SaveWindowGeometry() {
    if (_settings.headless || _settings.dataDir.empty()) return;
    auto g = _window->WindowedGeometry();
    if (g.width > 0 && g.height > 0 && !WindowGeometry::Save(_settings.dataDir, g))
        Platform::Log::Warning("The window's geometry could not be kept in " + _settings.dataDir);
}

Platform::Vec2 Engine::WindowToScreen(float x, float y) const {
    return {x, static_cast<float>(_window->Height()) - y};
}
Platform::Vec2 Engine::ScreenToWindow(Platform::Vec2 s) const {
    return {s.x, static_cast<float>(_window->Height()) - s.y};
}

bool Engine::Frame() {
    SDL_Event e;
    bool input = false;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) _quit = true;
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
             e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
            _renderer->Invalidate();
        if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) _renderer->Invalidate();
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) _window->ToggleFullscreen();
        _window->HandleEvent(e);
        _input.HandleEvent(e, *_window);
        input = true;
    }
    if (_quit) return false;
    _audio->Poll();
    for (auto& f : onFrameStart) f();
    _input.Update();

    float dt = Platform::Clock::kFixedStep;
    if (!_settings.simTime) {
        std::uint64_t now = SDL_GetTicks64();
        // A stall never jumps the game far ahead; time spent waiting for events is not a stall.
        std::uint64_t waited = std::min(_waitedTicks, now - _lastTicks);
        dt = std::min(0.1f, (now - _lastTicks - waited) / 1000.0f) + waited / 1000.0f;
        _lastTicks = now;
        _waitedTicks = 0;
    }
    _clock.Advance(dt);

    for (auto& f : onTick) f();
    _scene->Update();
    _tweens->Advance();
    _scheduler->Update();
    for (auto& f : onLateUpdate) f();
    _scene->ProcessDestroyed();
    // What was made or shown after the update (a scene switch, a window a timer opened) starts
    // before it is first drawn.
    _scene->StartPending();
    // Pictures decoded on workers get their textures a few a frame, not all on the frame that needs them.
    if (_assets->MakeTextures(2.0)) _stayAwake = true;

    bool drew = false;
    const bool drawing = !_settings.headless || _settings.drawHeadless;
    if (drawing || _drawRequested) drew = Draw();
    _drawRequested = false;
    // A frame that drew nothing (a still screen) makes a frame-sized texture ahead, once, for the
    // next room's backdrop.
    if (drawing && !drew && _pacing) _renderer->Device()->Reserve(_renderer->Width(), _renderer->Height());
    // The icon, decoded on a worker, is set once a frame is up.
    if (_iconPending && drew) _iconPending = !_window->ApplyLoadedIcon();
    for (auto& f : onFrameEnd) f();

    if (!_settings.simTime && !_settings.headless && _pacing) {
        std::uint64_t spent = SDL_GetTicks64() - _lastTicks;
        double due = _scheduler->NextDue();
        bool busy = drew || input || _stayAwake || _tweens->Count() > 0 || due < 0.017;
        if (busy) {
            // About 60 frames a second without a busy loop.
            if (spent < 16) SDL_Delay(static_cast<Uint32>(16 - spent));
        } else {
            // A still screen: sleep until something happens or the next timer is due, and look
            // again now and then for what counts time without showing it (a component's own
            // countdown, a task). What shows a change draws, and drawing keeps the pace.
            int timeout = static_cast<int>(std::clamp(due * 1000.0 - static_cast<double>(spent), 1.0, 100.0));
            std::uint64_t before = SDL_GetTicks64();
            WaitForEvent(timeout);
            _waitedTicks += SDL_GetTicks64() - before;
        }
    }
    _stayAwake = false;
    return !_quit;
}

void Engine::SetPacing(bool on) {
    _pacing = on;
    _renderer->SetPrepareWhileIdle(on);
}

bool Engine::Draw() {
    _renderer->BeginFrame({0.05f, 0.05f, 0.07f, 1});
    for (auto& f : onDrawBackdrop) f();
    _renderer->DrawSprites(*_scene, _camera);
    for (auto& f : onDrawUi) f();
    for (auto& f : onDrawOverlay) f();
    return _renderer->EndFrame();
}

} // namespace Vaultry::App
