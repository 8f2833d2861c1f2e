/*
 * Builds a small running engine for widget tests: silent sound files, a scene, a container with
 * its bindings, an interface root and a player for sounds. The constructor follows a strict order:
 * files and audio first, then component types, then bindings, and only then objects, since these
 * are injected from the finished container. A test adds a view, finds its widgets by path and
 * drives them with taps and frames. One clock serves scene and tweens, and time moves only when a
 * frame is run.
 */
#pragma once
#include <stdlib.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include "../platform/helpers/TempDir.h"
#include "app/PlatformComponents.h"
#include "locks/widgets/Button.h"
#include "locks/widgets/Registration.h"
#include "objects/input/InputHelper.h"
#include "platform/assets/Assets.h"
#include "platform/audio/Audio.h"
#include "platform/core/JsonText.h"
#include "platform/di/Container.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/serial/SceneLoader.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiRoot.h"
#include "shell/audio/AudioPlayer.h"

namespace WidgetTest {

// A mono 16-bit WAV of silence, long enough to still sound when a test looks.
inline void WriteWav(const std::filesystem::path& file, float seconds) {
    const std::uint32_t rate = 8000;
    const std::uint32_t samples = static_cast<std::uint32_t>(seconds * rate);
    // Two bytes per sample: 3 s make 24000 samples and 48000 bytes.
    const std::uint32_t data = samples * 2;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    // WAV numbers are little-endian and these helpers write the bytes as they lie in memory, so
    // they count on a little-endian host.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of remaining header plus the
    // samples, 48036 for 3 s.
    u32(36 + data);
    out.write("WAVEfmt ", 8);
    // Length of the format block that follows: 2 + 2 + 4 + 4 + 2 + 2 bytes. Its fields are PCM,
    // one channel, sample rate, bytes per second, bytes per frame and bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(data);
    // Zero is silence for signed 16-bit samples.
    std::string zeros(data, '\0');
    out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
}

// The pieces a view or a room needs around the widgets: a user-interface root taking the pointer,
// a room camera with the pointer service, real sound on SDL's dummy driver, tweens, and a container
// binding them as the composition does. Frames run in the engine's order.
struct Stage {
    // Declared first and so destroyed last, after the audio and the assets that read from it.
    TestHelpers::TempDir dir{"vaultry-widgets"};
    std::shared_ptr<Platform::Audio> audio;
    std::shared_ptr<Platform::Assets> assets;
    std::shared_ptr<Platform::MemoryPrefs> prefs = std::make_shared<Platform::MemoryPrefs>();
    Platform::Clock clock;
    Platform::Scene scene{clock};
    std::shared_ptr<Platform::Tweens> tweens = std::make_shared<Platform::Tweens>(clock);
    Platform::Input input;
    Platform::Camera camera{540, 960};
    Platform::ComponentRegistry registry;
    std::unique_ptr<Platform::SceneLoader> loader;
    // Held by pointer so that the destructor can drop it ahead of the scene's objects.
    std::unique_ptr<Platform::Container> container = std::make_unique<Platform::Container>();
    std::shared_ptr<Platform::GameObject> uiObject;
    std::shared_ptr<Platform::UiRoot> ui;
    std::shared_ptr<Vaultry::Widgets::Button::Settings> buttonSettings = std::make_shared<Vaultry::Widgets::Button::Settings>();

    // Switching one off leaves that service unbound, for tests of how a widget manages without it.
    struct Options {
        bool bindButtonSettings = true;
        bool bindTweens = true;
    };

    // A constructor of its own, because the initializers in Options cannot be used in a default
    // argument while Stage is still incomplete.
    Stage() : Stage(Options{}) {}
    explicit Stage(Options options) {
        // Must come before the audio is created, or SDL could pick a real device; the 1 overrides
        // a value already set.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        WriteWav(dir / "sounds/press.wav", 3.0f);
        WriteWav(dir / "sounds/round.wav", 3.0f);
        audio = std::make_shared<Platform::Audio>();
        assets = std::make_shared<Platform::Assets>(dir.Path());
        // The assets need the sound loader before the first clip is loaded below.
        audio->RegisterLoaders(*assets);
        buttonSettings->SoundOnPressed = assets->Load<Platform::SoundClip>("press");

        Vaultry::App::RegisterPlatformComponents(registry, *assets);
        registry.Register<Common::AudioPlayer>("AudioPlayer");
        RegisterWidgetComponents(registry);
        loader = std::make_unique<Platform::SceneLoader>(registry);

        auto& c = *container;
        c.Bind<Platform::IPrefs>().FromInstance(prefs);
        c.Bind<Platform::Audio>().FromInstance(audio);
        c.Bind<Platform::Assets>().FromInstance(assets);
        if (options.bindTweens) c.Bind<Platform::Tweens>().FromInstance(tweens);
        if (options.bindButtonSettings) c.Bind<Vaultry::Widgets::Button::Settings>().FromInstance(buttonSettings);
        c.Bind<Tessel::InputHelper>().FromMethod(
            [this](Platform::Container&) { return std::make_shared<Tessel::InputHelper>(input, camera); });
        // Looked up when resolved, not now: the player's object is created only after the
        // container is built.
        c.Bind<Common::AudioPlayer>().FromMethod(
            [this](Platform::Container&) { return scene.FindObjectOfType<Common::AudioPlayer>(true).Lock(); });
        c.Build();

        Instantiate(R"({"name": "Sound", "components": [{"type": "AudioPlayer"}]})");
        uiObject = scene.CreateObject("Interface");
        ui = uiObject->AddComponent<Platform::UiRoot>();
        ui->SetScreenSize(540, 960);
    }
    ~Stage() {
        container.reset();
        // Loops over a copy, as destroying a root changes the scene's own list.
        for (auto r : std::vector<std::shared_ptr<Platform::GameObject>>(scene.Roots())) scene.DestroyImmediate(*r);
    }

    std::shared_ptr<Platform::GameObject> Instantiate(const std::string& json, Platform::GameObject* parent = nullptr) {
        auto t = Platform::SceneLoader::FromJson("test.json", Platform::ParseJson(json));
        return loader->Instantiate(scene, *t, parent, container.get());
    }
    // A view under the user-interface root.
    Platform::GameObject& View(const std::string& json) { return *Instantiate(json, uiObject.get()); }
    Common::AudioPlayer& Sound() { return *container->Resolve<Common::AudioPlayer>(); }

    template <class T>
    T& Get(Platform::GameObject& root, const std::string& path) {
        auto* g = root.Find(path);
        if (!g) throw std::logic_error("no object " + path);
        auto h = g->GetComponent<T>();
        if (!h) throw std::logic_error("no such component on " + path);
        return *h;
    }

    // One frame: input, the UI root's pointer, component steps, tweens, deferred destruction.
    void Frame(float seconds = 1.0f / 60) {
        // The order matters: the pointer must see this frame's input, and the clock must have
        // moved before components and tweens read it. Destruction comes last, so that nothing is
        // removed while it is being updated.
        input.Update();
        ui->ProcessPointer(Platform::PointerFrom(input));
        clock.Advance(seconds);
        scene.Update();
        tweens->Advance();
        scene.ProcessDestroyed();
    }
    // Press and release on a widget's centre, a frame each, through the UI root.
    void Tap(const Platform::GameObject& widget) {
        Platform::Vec2 at = ui->ScreenCenter(widget);
        // The tap plays out over the two frames below, so 1/30 s has passed on the clock when this
        // returns.
        input.Source().Tap(at);
        Frame();
        Frame();
    }
    // The screen point over a room world point.
    Platform::Vec2 Screen(Platform::Vec2 world) const { return camera.WorldToScreen(Platform::Vec3(world)).XY(); }
};

} // namespace WidgetTest
