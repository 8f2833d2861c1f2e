#include "app/Engine.h"
#include <SDL.h>
#include <filesystem>
#include "platform/log/Log.h"
#include "platform/prefs/SqlitePrefs.h"

namespace Vaultry::App {

Engine::Engine(const EngineSettings& settings) : _settings(settings) {
    if (settings.headless) {
        // No window and no sound card: the offscreen/dummy drivers open instantly.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    if (settings.seeded) _random.Seed(settings.seed);
    if (settings.withPrefsOnDisk) {
        // A store that cannot be opened never stops the game: it plays on defaults, and says once why.
        try {
            _prefs = std::make_shared<Platform::SqlitePrefs>(settings.dataDir);
        } catch (const Platform::PrefsInUse& e) {
            Platform::Log::Warning(std::string(e.what()) +
                                   ": another Vaultry is running on this data folder; this one plays without saving progress");
        } catch (const std::exception& e) {
            Platform::Log::Warning(std::string(e.what()) + "; the game plays on defaults and cannot save progress");
        }
        if (!_prefs) _prefs = std::make_shared<Platform::MemoryPrefs>();
    } else {
        _prefs = std::make_shared<Platform::MemoryPrefs>();
    }
    Platform::WindowSettings ws;
    ws.width = settings.width;
    ws.height = settings.height;
    ws.headless = settings.headless;
    _window = std::make_unique<Platform::Window>(ws);
    _renderer = std::make_unique<Platform::Renderer>(*_window);
    _assets = std::make_unique<Platform::Assets>(settings.assetDir);
    _assets->AttachDevice(_renderer->Device());
    if (!settings.dataDir.empty()) _assets->SetRasterCache(std::filesystem::path(settings.dataDir) / "cache" / "sprites");
    _renderer->SetAssets(_assets.get());
    _audio = std::make_shared<Platform::Audio>();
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

Platform::Vec2 Engine::WindowToScreen(float x, float y) const {
    return {x, static_cast<float>(_window->Height()) - y};
}
Platform::Vec2 Engine::ScreenToWindow(Platform::Vec2 s) const {
    return {s.x, static_cast<float>(_window->Height()) - s.y};
}

bool Engine::Frame() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) _quit = true;
        _window->HandleEvent(e);
        _input.HandleEvent(e, *_window);
    }
    if (_quit) return false;
    for (auto& f : onFrameStart) f();
    _input.Update();

    float dt = Platform::Clock::kFixedStep;
    if (!_settings.simTime) {
        std::uint64_t now = SDL_GetTicks64();
        dt = std::min(0.1f, (now - _lastTicks) / 1000.0f); // a stall never jumps the game far ahead
        _lastTicks = now;
    }
    _clock.Advance(dt);

    for (auto& f : onTick) f();
    _scene->Update();
    _tweens->Advance();
    _scheduler->Update();
    for (auto& f : onLateUpdate) f();
    _scene->ProcessDestroyed();

    _renderer->BeginFrame({0.05f, 0.05f, 0.07f, 1});
    _renderer->DrawSprites(*_scene, _camera);
    for (auto& f : onDrawUi) f();
    for (auto& f : onDrawOverlay) f();
    _renderer->EndFrame();
    for (auto& f : onFrameEnd) f();

    if (!_settings.simTime && !_settings.headless) {
        // Real clock: about 60 frames a second without a busy loop.
        std::uint64_t spent = SDL_GetTicks64() - _lastTicks;
        if (spent < 16) SDL_Delay(static_cast<Uint32>(16 - spent));
    }
    return !_quit;
}

} // namespace Vaultry::App
