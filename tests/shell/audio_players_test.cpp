/*
 * Checks the sound and music players against real playback on the dummy driver: their stored
 * switches, the choice of the next theme and the sounds that rooms trigger. Each test builds its
 * own fixture, changes preferences or the seed if it needs to, and only then loads the players,
 * which read the stored values as they wake. The end of a theme is simulated by stopping the music
 * source directly, after which the next frame has to start another. Stopping through the switch
 * must stay stopped.
 */
#include <gtest/gtest.h>
#include <set>
#include "audio_fixture.h"
#include "platform/log/Log.h"

using AudioTest::Fixture;

TEST(AudioPlayers, DeviceOpensOnTheDummyDriver) {
    Fixture f;
    ASSERT_TRUE(f.audio->IsOpen()) << "the tests below need real playback";
}

TEST(AudioPlayers, FreshStorePlaysAndOneToggleEachSilencesBoth) {
    Fixture f;
    f.LoadPlayers();
    auto& sound = f.Sound();
    auto& music = f.Music();
    // Nothing is stored yet, so a missing key has to count as full volume.
    EXPECT_FLOAT_EQ(sound.Volume(), 1.0f);
    EXPECT_FLOAT_EQ(music.Volume(), 1.0f);

    sound.Play(f.Click());
    EXPECT_TRUE(sound.IsPlaying());
    music.Play();
    EXPECT_TRUE(music.Playing());
    EXPECT_TRUE(f.MusicSource().IsPlaying());

    // Toggle returns the new state, so false means the switch is now off.
    EXPECT_FALSE(sound.Toggle());
    EXPECT_FALSE(music.Toggle());
    EXPECT_TRUE(f.prefs->HasKey("SoundVolume"));
    // The fallback of -1 tells a stored 0 apart from a key that was never written.
    EXPECT_FLOAT_EQ(f.prefs->GetFloat("SoundVolume", -1), 0.0f);
    EXPECT_FLOAT_EQ(f.prefs->GetFloat("MusicVolume", -1), 0.0f);
    EXPECT_GT(f.prefs->Flushes(), 0) << "switches must survive a restart";
    EXPECT_FALSE(music.Playing());
    EXPECT_FALSE(f.MusicSource().IsPlaying());

    // The click started earlier may still be sounding. Stopping everything first means that
    // silence afterwards comes from the refused Play.
    f.audio->StopAll();
    sound.Play(f.Click());
    EXPECT_FALSE(sound.IsPlaying()) << "sound is off";
    // The player checks for an ended theme each frame, and a source silenced by the switch looks
    // the same from outside, so a few frames have to pass.
    for (int i = 0; i < 3; ++i) f.Frame();
    EXPECT_FALSE(f.MusicSource().IsPlaying()) << "stopped music is not restarted by the frame check";

    EXPECT_TRUE(sound.Toggle());
    EXPECT_FLOAT_EQ(f.prefs->GetFloat("SoundVolume", -1), 1.0f);
    sound.Play(f.Click());
    EXPECT_TRUE(sound.IsPlaying());
}

TEST(AudioPlayers, StoredSwitchesApplyFromWaking) {
    Fixture f;
    // Both values must be stored before LoadPlayers, because the source's volume is already
    // expected to be 0 before any Play.
    f.prefs->SetFloat("SoundVolume", 0);
    f.prefs->SetFloat("MusicVolume", 0);
    f.LoadPlayers();
    EXPECT_FLOAT_EQ(f.MusicSource().Volume(), 0.0f);
    f.Sound().Play(f.Click());
    EXPECT_FALSE(f.Sound().IsPlaying());
    f.Music().Play();
    EXPECT_FALSE(f.Music().Playing());
    EXPECT_FALSE(f.MusicSource().IsPlaying());
}

TEST(AudioPlayers, MusicToggleFromStoppedOffStaysStoppedAndOnStartsATheme) {
    Fixture f;
    f.LoadPlayers();
    auto& music = f.Music();
    // Toggle follows the volume switch and not whether music is running. Here the switch is on
    // while nothing plays, so the first toggle turns it off, and only the second starts a theme.
    ASSERT_FALSE(music.Playing());
    EXPECT_FALSE(music.Toggle());
    EXPECT_FLOAT_EQ(f.prefs->GetFloat("MusicVolume", -1), 0.0f);
    EXPECT_FALSE(music.Playing());
    EXPECT_FALSE(f.MusicSource().IsPlaying());

    EXPECT_TRUE(music.Toggle());
    EXPECT_FLOAT_EQ(f.prefs->GetFloat("MusicVolume", -1), 1.0f);
    EXPECT_TRUE(music.Playing());
    EXPECT_TRUE(f.MusicSource().IsPlaying());
    EXPECT_FALSE(f.OnAir().empty());
}

TEST(AudioPlayers, MusicStopsBelowATenthAndRestartsAbove) {
    Fixture f;
    f.LoadPlayers();
    auto& music = f.Music();
    std::vector<std::string> lines;
    // The capture writes into a local vector. It is removed again before the test ends, so that
    // later log lines don't reach a vector that is gone.
    Platform::DebugLog::SetCapture([&](const std::string& l) { lines.push_back(l); });
    music.Play();
    // 0.05 lies under the threshold of a tenth and stops the music altogether; 0.5 lies above it
    // and starts it again without a call to Play.
    music.SetVolume(0.05f);
    EXPECT_FALSE(music.Playing());
    EXPECT_FALSE(f.MusicSource().IsPlaying());
    music.SetVolume(0.5f);
    Platform::DebugLog::SetCapture({});
    EXPECT_TRUE(music.Playing());
    EXPECT_TRUE(f.MusicSource().IsPlaying());
    EXPECT_FLOAT_EQ(f.MusicSource().Volume(), 0.5f);
    // One line is expected for each SetVolume and none from Play, with the number printed without
    // trailing zeros.
    EXPECT_EQ(lines, (std::vector<std::string>{"Volume 0.05", "Volume 0.5"}));
}

TEST(AudioPlayers, EndedThemeIsFollowedByAnotherOnTheNextFrame) {
    Fixture f;
    f.LoadPlayers();
    auto& music = f.Music();
    music.Play();
    std::string first = f.OnAir();
    // Only the source is stopped; the player still means to play, and that difference makes it
    // pick a new theme.
    f.MusicSource().Stop(); // the theme ends
    ASSERT_FALSE(f.MusicSource().IsPlaying());
    f.Frame();
    EXPECT_TRUE(f.MusicSource().IsPlaying());
    EXPECT_NE(f.OnAir(), first);
}

TEST(AudioPlayers, NextThemeDiffersByNameWhenThereAreTwo) {
    Fixture f;
    f.LoadPlayers();
    auto& music = f.Music();
    // Each theme takes its turn as the current one, so a choice that simply favours one name can't
    // pass.
    for (const char* current : {"theme_a", "theme_b"}) {
        f.MusicSource().SetClip(f.assets->Load<Platform::MusicClip>(current));
        // Get only proposes a clip and leaves the source as it is, so the same name stays excluded
        // for all twenty draws. A free draw between two themes would pass them about once in a
        // million runs.
        for (int i = 0; i < 20; ++i) EXPECT_NE(music.Get()->Name(), current);
    }
}

TEST(AudioPlayers, SingleThemeRepeats) {
    Fixture f({"theme_a"});
    f.LoadPlayers();
    auto& music = f.Music();
    music.Play();
    // With one theme there is no different name to choose, so the same clip has to start again
    // instead of leaving silence.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(f.OnAir(), "theme_a");
        f.MusicSource().Stop();
        f.Frame();
        EXPECT_TRUE(f.MusicSource().IsPlaying());
    }
}

TEST(AudioPlayers, ThemeSequenceFollowsTheSeededGenerator) {
    // Each run has a fixture of its own and is seeded before the players load, so no earlier draw
    // can shift the sequence. It returns 13 names, the first theme and twelve successors.
    auto sequence = [](std::uint64_t seed) {
        Fixture f({"theme_a", "theme_b", "theme_c"});
        f.random->Seed(seed);
        f.LoadPlayers();
        f.Music().Play();
        std::vector<std::string> out{f.OnAir()};
        for (int i = 0; i < 12; ++i) {
            f.MusicSource().Stop();
            f.Frame();
            out.push_back(f.OnAir());
        }
        return out;
    };
    auto a = sequence(11), b = sequence(11);
    EXPECT_EQ(a, b);
    // Equal sequences alone would also come from a player stuck on one theme, so all three names
    // must turn up and no two neighbours may match.
    std::set<std::string> seen(a.begin(), a.end());
    EXPECT_EQ(seen.size(), 3u);
    for (size_t i = 1; i < a.size(); ++i) EXPECT_NE(a[i], a[i - 1]) << "at " << i;
}

TEST(AudioPlayers, RedrawEndsWhenEveryThemeHasTheCurrentName) {
    Fixture f({"theme_a"});
    f.LoadPlayers();
    auto clip = f.assets->Load<Platform::MusicClip>("theme_a");
    Common::MusicPlayer::Settings same;
    // The list has two entries but only one name. Drawing again until the name differs would never
    // finish, so the player has to give up and return the clip it has.
    same.Themes = {clip, clip};
    f.Music().SetSettings(same);
    f.MusicSource().SetClip(clip);
    EXPECT_EQ(f.Music().Get(), clip);
}

namespace {
// A room object whose scene event calls other components, as rooms wire their sounds.
struct Trigger : Platform::Component {
    Platform::SceneEvent _event;
};
} // namespace

TEST(AudioPlayers, QuestSoundPlaysItsClipFromASceneEventUnlessSoundIsOff) {
    Fixture f;
    // The component type and its event field have to be registered before the room is
    // instantiated, or the loader would not know them.
    f.registry.Register<Trigger>("Trigger").Field("_event", &Trigger::_event);
    f.LoadPlayers();
    auto room = Platform::SceneLoader::FromJson(
        "room.json",
        {{"name", "Room"},
         {"components",
          {{{"type", "QuestSound"}, {"_clip", "click"}},
           {{"type", "Trigger"}, {"_event", {{{"target", ""}, {"call", "QuestSound.PlaySound"}}}}}}}});
    auto object = f.loader->Instantiate(f.scene, *room, nullptr, f.container.get());
    auto quest = object->GetComponent<Common::QuestSound>();
    auto trigger = object->GetComponent<Trigger>();
    ASSERT_TRUE(quest && trigger);
    // The path in the scene data resolves to the very clip object that the fixture loads, so
    // comparing pointers is enough.
    EXPECT_EQ(quest->_clip, f.Click());

    trigger->_event.Invoke();
    EXPECT_TRUE(quest->IsPlaying());
    // The room's sound is also reported by the shared player, whose switch decides below whether
    // it may play at all.
    EXPECT_TRUE(f.Sound().IsPlaying());

    // Ends the running clip first, so that the last check sees only the effect of the second
    // Invoke.
    f.audio->StopAll();
    f.Sound().Toggle();
    trigger->_event.Invoke();
    EXPECT_FALSE(quest->IsPlaying());
}

TEST(AudioPlayers, QuestSoundRejectsAClipThatIsNotAPath) {
    Fixture f;
    auto room = Platform::SceneLoader::FromJson(
        "room.json", {{"name", "Room"}, {"components", {{{"type", "QuestSound"}, {"_clip", 3}}}}});
    try {
        // Validation alone must find the number where a path belongs, before any object is
        // created. The message has to name both the scene file and the field, so that an author
        // can find the place.
        f.loader->Validate(*room);
        FAIL() << "expected a load error";
    } catch (const Platform::LoadError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("room.json"), std::string::npos) << what;
        EXPECT_NE(what.find("_clip"), std::string::npos) << what;
    }
}
