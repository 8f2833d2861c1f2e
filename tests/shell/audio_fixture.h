/*
 * Builds a small working audio setup for the shell tests: silent WAV files in a temporary folder,
 * an audio device on the dummy driver, and a container that hands these to the two players. The
 * constructor prepares everything but the players, so a test can still change the stored switches
 * or the random seed. LoadPlayers then creates them from an in-memory scene, and the accessors for
 * players and music source work only after that. Time moves only through Frame, which advances the
 * shared clock and updates the scene.
 */
#pragma once
#include <stdlib.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include "../platform/helpers/TempDir.h"
#include "platform/assets/Assets.h"
#include "platform/audio/Audio.h"
#include "platform/core/Random.h"
#include "platform/di/Container.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Scene.h"
#include "platform/serial/SceneLoader.h"
#include "shell/Registration.h"
#include "shell/audio/AudioPlayer.h"
#include "shell/audio/MusicPlayer.h"
#include "shell/audio/QuestSound.h"

namespace AudioTest {

// A mono 16-bit WAV of silence.
inline void WriteWav(const std::filesystem::path& file, float seconds) {
    // Two seconds give 16000 samples of two bytes each, so 32000 bytes of data.
    const std::uint32_t rate = 8000;
    const std::uint32_t samples = static_cast<std::uint32_t>(seconds * rate);
    const std::uint32_t data = samples * 2;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    // The numbers are written in the machine's own byte order, which matches WAV on a
    // little-endian host.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: the header is 44 bytes long, so 36 of them
    // are counted with the data.
    u32(36 + data);
    out.write("WAVEfmt ", 8);
    // A 16-byte format block follows: PCM, one channel, the sample rate, bytes per second (16000),
    // bytes per sample frame and bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(data);
    std::string zeros(data, '\0');
    out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
}

// Real sound through SDL's dummy driver, a memory store and the players built from a scene file.
struct Fixture {
    TestHelpers::TempDir dir{"vaultry-audio"};
    std::shared_ptr<Platform::Audio> audio;
    std::unique_ptr<Platform::Assets> assets;
    std::shared_ptr<Platform::MemoryPrefs> prefs = std::make_shared<Platform::MemoryPrefs>();
    std::shared_ptr<Platform::Random> random = std::make_shared<Platform::Random>(7);
    Platform::Clock clock;
    Platform::Scene scene{clock};
    Platform::ComponentRegistry registry;
    std::unique_ptr<Platform::SceneLoader> loader;
    std::unique_ptr<Platform::Container> container = std::make_unique<Platform::Container>();
    std::shared_ptr<Platform::GameObject> root;

    explicit Fixture(std::vector<std::string> themes = {"theme_a", "theme_b"}) {
        // SDL reads the variable when audio is opened, so it has to be set before Audio is
        // constructed.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        WriteWav(dir / "sounds/click.wav", 2.0f);
        for (auto& t : themes) WriteWav(dir / ("music/" + t + ".wav"), 5.0f);
        audio = std::make_shared<Platform::Audio>();
        assets = std::make_unique<Platform::Assets>(dir.Path());
        // The loaders must be registered before the first clip is asked for, which happens a few
        // lines below for the themes.
        audio->RegisterLoaders(*assets);

        Common::MusicPlayer::Settings settings;
        for (auto& t : themes) settings.Themes.push_back(assets->Load<Platform::MusicClip>(t));
        container->Bind<Platform::IPrefs>().FromInstance(prefs);
        container->Bind<Platform::Audio>().FromInstance(audio);
        container->Bind<Platform::Random>().FromInstance(random);
        // The fixture owns the assets through a unique_ptr. The shared pointer made for the
        // container has an empty deleter, so dropping the container doesn't delete them a second
        // time.
        container->Bind<Platform::Assets>().FromInstance(
            std::shared_ptr<Platform::Assets>(assets.get(), [](Platform::Assets*) {}));
        container->Bind<Common::MusicPlayer::Settings>().FromInstance(
            std::make_shared<Common::MusicPlayer::Settings>(settings));
        // The players don't exist yet, so they are looked up in the scene when they are resolved
        // and not when they are bound.
        container->Bind<Common::AudioPlayer>().FromMethod(
            [this](Platform::Container&) { return scene.FindObjectOfType<Common::AudioPlayer>(true).Lock(); });
        container->Bind<Common::MusicPlayer>().FromMethod(
            [this](Platform::Container&) { return scene.FindObjectOfType<Common::MusicPlayer>(true).Lock(); });

        RegisterShellComponents(registry);
        loader = std::make_unique<Platform::SceneLoader>(registry);
    }
    ~Fixture() {
        // The container goes first and the scene's objects next, while audio and assets are still
        // alive. The loop runs over a copy of the roots, since destroying an object changes the
        // scene's own list.
        container.reset();
        for (auto r : std::vector<std::shared_ptr<Platform::GameObject>>(scene.Roots())) scene.DestroyImmediate(*r);
    }

    // The game scene's two players, instantiated with injection.
    void LoadPlayers() {
        auto t = Platform::SceneLoader::FromJson(
            "game.json", {{"name", "Game"},
                          {"children",
                           {{{"name", "Sound"}, {"components", {{{"type", "AudioPlayer"}}}}},
                            {{"name", "Music"}, {"components", {{{"type", "MusicPlayer"}}}}}}}});
        // The container is passed along so that the players receive their dependencies as they are
        // created.
        root = loader->Instantiate(scene, *t, nullptr, container.get());
    }
    Common::AudioPlayer& Sound() { return *container->Resolve<Common::AudioPlayer>(); }
    Common::MusicPlayer& Music() { return *container->Resolve<Common::MusicPlayer>(); }
    Platform::AudioSource& MusicSource() { return *Music().GetComponent<Platform::AudioSource>(); }
    // Names the clip set on the music source, whether or not it is playing, and is empty when
    // there is none.
    std::string OnAir() {
        auto c = MusicSource().Clip();
        return c ? c->Name() : "";
    }
    std::shared_ptr<Platform::SoundClip> Click() { return assets->Load<Platform::SoundClip>("click"); }
    void Frame() {
        clock.Advance(1.0f / 60);
        scene.Update();
    }
};

} // namespace AudioTest
