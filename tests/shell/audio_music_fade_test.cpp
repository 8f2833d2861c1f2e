// Changes of theme fade: the end of a theme fades out, the theme that follows fades in, and a
// theme started by the music switch starts at once at full volume.
#include <gtest/gtest.h>
#include "audio_fixture.h"

namespace {

using AudioTest::Fixture;
using Common::MusicPlayer;

void Pass(Fixture& f, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) f.Frame();
}

TEST(MusicFades, ThemesFadeOutAtTheirEndAndTheNextFadesIn) {
    Fixture f; // two themes of 5 s
    f.LoadPlayers();
    auto& music = f.Music();
    music.Play();
    EXPECT_FLOAT_EQ(f.MusicSource().Volume(), 1.0f) << "started by the switch: no fade";
    Pass(f, 2.5f);
    EXPECT_FLOAT_EQ(music.FadeLevel(), 1.0f);
    EXPECT_FLOAT_EQ(f.MusicSource().Volume(), 1.0f);
    // Into the last two seconds: fading out.
    Pass(f, 1.5f);
    EXPECT_NEAR(music.FadeLevel(), 0.5f, 0.02f);
    EXPECT_NEAR(f.MusicSource().Volume(), 0.5f, 0.02f);

    const std::string first = f.OnAir();
    f.MusicSource().Stop(); // the theme ends
    f.Frame();
    ASSERT_TRUE(f.MusicSource().IsPlaying());
    EXPECT_NE(f.OnAir(), first);
    EXPECT_FLOAT_EQ(f.MusicSource().Volume(), 0.0f) << "the next theme fades in";
    Pass(f, MusicPlayer::FadeInSeconds / 2);
    EXPECT_NEAR(f.MusicSource().Volume(), 0.5f, 0.03f);
    Pass(f, MusicPlayer::FadeInSeconds / 2 + 0.1f);
    EXPECT_FLOAT_EQ(f.MusicSource().Volume(), 1.0f);
}

TEST(MusicFades, TheSwitchSetsTheVolumeBetweenFadesAndAFadeFollowsIt) {
    Fixture f;
    f.LoadPlayers();
    auto& music = f.Music();
    music.SetVolume(0.5f);
    Pass(f, 1.0f);
    EXPECT_FLOAT_EQ(f.MusicSource().Volume(), 0.5f) << "between fades the switch's volume stands";
    Pass(f, 3.0f); // a second before the end: half way out, of the switch's volume
    EXPECT_NEAR(f.MusicSource().Volume(), 0.25f, 0.02f);
    // Switched off and on again: a fresh theme at once, at full volume.
    music.Toggle();
    EXPECT_FALSE(f.MusicSource().IsPlaying());
    music.Toggle();
    EXPECT_TRUE(f.MusicSource().IsPlaying());
    EXPECT_FLOAT_EQ(f.MusicSource().Volume(), 1.0f);
    EXPECT_FLOAT_EQ(music.FadeLevel(), 1.0f);
}

} // namespace
