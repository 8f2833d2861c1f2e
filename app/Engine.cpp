#include "app/Engine.h"
#include <SDL.h>
#include <filesystem>
#include "app/WindowGeometry.h"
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
        std::filesystem::create_directories(settings.dataDir);
        _prefs = std::make_shared<Platform::SqlitePrefs>(settings.dataDir);
    } else {
        _prefs = std::make_shared<Platform::MemoryPrefs>();
    }
    Platform::WindowSettings ws;
    ws.width = settings.width;
    ws.height = settings.height;
    ws.headless = settings.headless;
    _window = std::make_unique<Platform::Window>(ws);
    if (!settings.headless) {
        _window->SetIcon((std::filesystem::path(settings.assetDir) / "sprites/UI/app_icon.svg").string());
        // A geometry that no longer fits any display (a monitor unplugged, a smaller screen) is ignored.
        if (auto g = WindowGeometry::Load(settings.dataDir);
            g && settings.restoreGeometry && WindowGeometry::Fits(*g, Platform::Window::DisplayBounds()))
            _window->SetGeometry(*g);
    }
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
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) _quit = true;
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) _window->ToggleFullscreen();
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
    for (auto& f : onDrawBackdrop) f();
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
