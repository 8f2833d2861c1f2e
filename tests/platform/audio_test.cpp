/*
 * Runs the audio layer end to end: a fixture synthesizes WAV files in a temporary directory,
 * Assets turns them into clips through loaders that an Audio registers, and the tests start, stop
 * and query the sounds. The first three tests let the device open on first use; the later ones
 * make opening fail or put it off with NotWaiting. RegisterLoaders comes before the first Load in
 * each of them. Clips end and workers finish in their own time, so such outcomes are polled with
 * Eventually instead of being asserted at once.
 */
#include <gtest/gtest.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>
#include "platform/assets/Assets.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MixerApi.h"
#include "platform/di/Container.h"
#include "platform/scene/Scene.h"
#include "platform/time/Clock.h"
#include "tests/platform/helpers/Eventually.h"
#include "tests/platform/helpers/LogCapture.h"
#include "tests/platform/helpers/ScopedEnv.h"
#include "tests/platform/helpers/TempDir.h"

using namespace Platform;
using TestHelpers::Eventually;
namespace fs = std::filesystem;

namespace {

// A mono 16-bit PCM sine tone.
void WriteWav(const fs::path& file, float seconds, int rate = 22050) {
    // std::ofstream creates no parent directories, so without this the file would not open in a
    // fresh temporary directory.
    fs::create_directories(file.parent_path());
    // The fraction is cut off: 0.05 s at 22050 Hz is 1102.5, giving 1102 samples.
    int n = static_cast<int>(seconds * rate);
    std::ofstream out(file, std::ios::binary);
    // Values go out in the host's byte order, which matches RIFF's little-endian fields on a
    // little-endian machine.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // Counts the bytes after this field: 36 of remaining header plus two per sample, so 36 + 2204
    // = 2240 for 1102 samples.
    u32(36 + n * 2);
    out.write("WAVEfmt ", 8);
    // Size of the format fields that follow: PCM, one channel, sample rate, bytes per second,
    // bytes per frame, bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(n * 2);
    // Peaks at 8000, well inside 16 bits. The step through int16_t matters because converting a
    // negative double straight to an unsigned type is undefined.
    for (int i = 0; i < n; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.05))));
}

// A device that never waits for its opening, its clips loaded through these assets.
std::shared_ptr<Audio> NotWaiting(Assets& assets) {
    // Shared ownership is required here: RegisterLoaders throws std::logic_error on an Audio that
    // no shared_ptr owns.
    auto audio = std::make_shared<Audio>();
    audio->SetWaitForDevice(false);
    audio->RegisterLoaders(assets);
    return audio;
}

// Built anew for each test, so no cached clip or file carries over from one to the next.
class AudioTest : public ::testing::Test {
protected:
    AudioTest() {
        // The final 0 keeps a driver already set in the environment. This has to run before a
        // device opens, since SDL reads the variable then.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        WriteWav(dir / "sounds/click.wav", 0.05f);
        WriteWav(dir / "sounds/long.wav", 2.0f);
        WriteWav(dir / "music/theme_1.wav", 0.1f);
    }
    // Declared before assets, which is built from its path and is destroyed first.
    TestHelpers::TempDir dir{"vaultry-audio"};
    Assets assets{dir.Path()};
};

} // namespace

TEST_F(AudioTest, OpensWithTheDummyDriverAndPlaysOverlappingOneShots) {
    auto audio = std::make_shared<Audio>();
    ASSERT_TRUE(audio->IsOpen());
    EXPECT_EQ(audio->DriverName(), "dummy");
    audio->RegisterLoaders(assets);

    auto click = assets.Load<SoundClip>("click");
    ASSERT_TRUE(click && click->Chunk());
    EXPECT_EQ(assets.Load<SoundClip>("click"), click);
    EXPECT_NEAR(click->Length(), 0.05f, 0.01f);
    auto longClip = assets.Load<SoundClip>("long");

    // The 2 s clip is still sounding when the second voice starts, so the two cannot share a
    // channel.
    Voice a = audio->Play(*longClip, 0.5f);
    Voice b = audio->Play(*longClip);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.channel, b.channel);
    EXPECT_TRUE(audio->IsPlaying(a));
    EXPECT_TRUE(audio->IsPlaying(b));
    audio->Stop(a);
    EXPECT_FALSE(audio->IsPlaying(a));
    EXPECT_TRUE(audio->IsPlaying(b));

    Voice shortOne = audio->Play(*click);
    EXPECT_TRUE(Eventually([&] { return !audio->IsPlaying(shortOne); })) << "a 50 ms clip ends";
    // Its channel may be reused; the old voice never reads the new sound as its own.
    Voice next = audio->Play(*longClip);
    EXPECT_FALSE(audio->IsPlaying(shortOne));
    EXPECT_TRUE(audio->IsPlaying(next));
    audio->StopAll();
    EXPECT_FALSE(audio->IsPlaying(b));

    EXPECT_THROW(assets.Load<SoundClip>("missing"), AssetNotFound);
    try {
        audio->LoadSound(assets, "missing");
    } catch (const AssetNotFound& e) {
        // The message has to name both the sound asked for and a file name that was tried.
        EXPECT_NE(std::string(e.what()).find("Sound 'missing' not found"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("missing.ogg"), std::string::npos) << e.what();
    }
}

TEST_F(AudioTest, MusicSourcePlaysStopsLoopsAndIsTakenOverByALaterStart) {
    auto audio = std::make_shared<Audio>();
    ASSERT_TRUE(audio->IsOpen());
    audio->RegisterLoaders(assets);
    auto theme = assets.Load<MusicClip>("theme_1");
    ASSERT_TRUE(theme && theme->Music());

    MusicSource music(audio);
    music.SetClip(theme);
    music.SetVolume(0.3f);
    EXPECT_FALSE(music.IsPlaying());
    music.Play();
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(Eventually([&] { return !music.IsPlaying(); })) << "a 0.1 s theme ends without looping";

    music.SetLoop(true);
    music.Play();
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // longer than the clip
    EXPECT_TRUE(music.IsPlaying()) << "looping";

    // Both sources share one clip, so ownership of the stream has to follow the start and not the
    // clip.
    MusicSource other(audio);
    other.SetClip(theme);
    other.Play();
    EXPECT_FALSE(music.IsPlaying()) << "one music stream: the later start owns it";
    music.Stop(); // does not stop the new owner
    EXPECT_TRUE(other.IsPlaying());
    other.Stop();
    EXPECT_FALSE(other.IsPlaying());
}

TEST_F(AudioTest, AudioSourceComponentPlaysClipAndOneShotsAndStopsWhenDisabled) {
    auto audio = std::make_shared<Audio>();
    ASSERT_TRUE(audio->IsOpen());
    audio->RegisterLoaders(assets);
    Container container;
    // The source gets its Audio from the container, so the binding precedes Inject, and Inject
    // precedes the first sound.
    container.Bind<Audio>().FromInstance(audio);
    Clock clock;
    Scene scene(clock);
    auto obj = scene.CreateObject("player");
    auto source = obj->AddComponent<AudioSource>();
    source->Inject(container);

    EXPECT_FALSE(source->IsPlaying());
    source->PlayOneShot(assets.Load<SoundClip>("long"));
    source->PlayOneShot(assets.Load<SoundClip>("long"), 0.5f);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());

    source->SetClip(assets.Load<SoundClip>("long"));
    // A looping clip cannot run out, so the silence after SetActive(false) can only come from
    // disabling.
    source->SetLoop(true);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    obj->SetActive(false);
    EXPECT_FALSE(source->IsPlaying()) << "disabling stops it";
    source->Play();
    EXPECT_FALSE(source->IsPlaying()) << "an inactive source does not play";
    obj->SetActive(true);

    // Looping is still on, so the 0.1 s theme does not end by itself before the object is
    // destroyed.
    source->SetClip(assets.Load<MusicClip>("theme_1"));
    source->Play();
    EXPECT_TRUE(source->IsPlaying()) << "music clips go to the music stream";
    scene.DestroyImmediate(*obj);
    EXPECT_FALSE(audio->MusicPlaying(1)); // nothing left playing
}

// Opened on the first call that needs it, or on a worker asked for early; the same either way.
TEST_F(AudioTest, FailingToOpenLogsOnceAndRunsSilent) {
    for (bool early : {false, true}) {
        SCOPED_TRACE(early ? "opened on a worker" : "opened on first use");
        // A separate Assets per pass keeps clips cached under the first Audio out of the second
        // pass.
        Assets clips{dir.Path()};
        TestHelpers::ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
        TestHelpers::LogCapture log;
        auto audio = std::make_shared<Audio>();
        if (early) audio->OpenInBackground();
        // Waits for the worker when one was started, so the failure is settled before the driver
        // variable is restored.
        EXPECT_FALSE(audio->IsOpen()); // the driver is read until the device is open
        driver.Restore();

        ASSERT_EQ(log.Problems().size(), 1u);
        EXPECT_NE(log.Problems()[0].Text.find("Audio unavailable, the game runs silent"), std::string::npos);
        audio->RegisterLoaders(clips);
        auto click = clips.Load<SoundClip>("click"); // the file is still checked
        ASSERT_TRUE(click);
        EXPECT_EQ(click->Chunk(), nullptr);
        EXPECT_FALSE(audio->Play(*click));
        EXPECT_THROW(clips.Load<SoundClip>("missing"), AssetNotFound);
        MusicSource music(audio);
        music.SetClip(clips.Load<MusicClip>("theme_1"));
        music.Play();
        EXPECT_FALSE(music.IsPlaying());
        EXPECT_EQ(log.Problems().size(), 1u) << "silent playing logs nothing more";
    }

    // Lives on the stack with no shared_ptr owner, which is what makes RegisterLoaders throw
    // below.
    Audio disabled(AudioSettings{false});
    EXPECT_FALSE(disabled.IsOpen());
    EXPECT_THROW(disabled.RegisterLoaders(assets), std::logic_error) << "needs shared ownership";
}

// A game that shows its first screen before its sound: nothing waits for the device, and what
// was asked of it meanwhile happens once it is open.
TEST_F(AudioTest, WithoutWaitingWhatIsAskedWhileTheDeviceOpensHappensOnceItIsOpen) {
    auto audio = NotWaiting(assets);
    EXPECT_FALSE(audio->IsOpen()) << "opened without being asked";
    auto click = assets.Load<SoundClip>("click");
    auto theme = assets.Load<MusicClip>("theme_1");
    ASSERT_TRUE(click && theme);
    EXPECT_EQ(click->Chunk(), nullptr);
    EXPECT_THROW(assets.Load<SoundClip>("missing"), AssetNotFound) << "the file is still checked";
    EXPECT_FALSE(audio->Play(*click)) << "a one-shot before the device is dropped";
    MusicSource music(audio);
    music.SetClip(theme);
    // Without looping the 0.1 s theme could end between the device opening and the check that it
    // plays.
    music.SetLoop(true);
    music.Play();
    EXPECT_TRUE(music.IsPlaying()) << "music asked for counts as playing until it can start";
    music.SetVolume(0.5f);

    audio->OpenInBackground();
    ASSERT_TRUE(Eventually([&] {
        audio->Poll();
        return audio->IsOpen();
    }));
    // This is the clip object loaded before opening, filled in place, so its holders need not load
    // it again.
    ASSERT_NE(click->Chunk(), nullptr) << "the clip loaded meanwhile got its samples";
    EXPECT_NEAR(click->Length(), 0.05f, 0.01f);
    ASSERT_NE(theme->Music(), nullptr);
    EXPECT_TRUE(music.IsPlaying()) << "the music asked for started";
    // Passing -1 reads the volume without changing it; 0.5 of the maximum 128 is 64.
    EXPECT_EQ(Mixer()->VolumeMusic(-1), MIX_MAX_VOLUME / 2) << "at the volume set meanwhile";
    EXPECT_TRUE(audio->Play(*click));
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
}

// Music stopped while the device opens never starts; clips and a device let go of meanwhile are
// simply forgotten; a device that fails to open leaves everything silent.
TEST_F(AudioTest, WithoutWaitingWhatIsUndoneOrGoneMeanwhileIsNotDone) {
    {
        auto audio = NotWaiting(assets);
        MusicSource stopped(audio);
        stopped.SetClip(assets.Load<MusicClip>("theme_1"));
        stopped.Play();
        stopped.Stop();
        EXPECT_FALSE(stopped.IsPlaying());
        // The result is discarded, leaving the clip unused so that UnloadUnused can drop it.
        assets.Load<SoundClip>("long");
        assets.UnloadUnused(); // the clip goes before the device is open
        audio->OpenInBackground();
        ASSERT_TRUE(Eventually([&] { return audio->IsOpen(); }));
        // Asks the mixer itself, because the source would report false even if the stream had
        // started without it.
        EXPECT_FALSE(Mixer()->PlayingMusic()) << "music stopped while waiting started";
    }
    {
        auto audio = NotWaiting(assets);
        MusicSource music(audio);
        music.SetClip(assets.Load<MusicClip>("theme_1"));
        music.Play();
        audio->OpenInBackground();
    } // let go of while opening, with music waiting: nothing starts and nothing is left behind

    TestHelpers::ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    // Created after the blocks above, so it counts only problems from the failing device.
    TestHelpers::LogCapture log;
    Assets clips{dir.Path()};
    auto audio = NotWaiting(clips);
    auto click = clips.Load<SoundClip>("click");
    MusicSource music(audio);
    music.SetClip(clips.Load<MusicClip>("theme_1"));
    music.Play();
    audio->OpenInBackground();
    // Waits on the log because IsOpen is false both before and after a failure. The driver is
    // restored only afterwards, as the worker may read it until then.
    Eventually([&] {
        audio->Poll();
        return !log.Problems().empty();
    });
    driver.Restore();
    ASSERT_EQ(log.Problems().size(), 1u);
    EXPECT_NE(log.Problems()[0].Text.find("Audio unavailable, the game runs silent"), std::string::npos);
    EXPECT_FALSE(audio->IsOpen());
    EXPECT_FALSE(music.IsPlaying()) << "music waiting for a device that failed still counts as playing";
    EXPECT_EQ(click->Chunk(), nullptr);
}
