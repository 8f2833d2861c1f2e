// The effects' sounds through SDL's dummy audio driver: the lamp's scare on its own source and the
// scare's scream through the game's sound player, both silent while the sound switch is off.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "../shell/audio_fixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/JsonText.h"
#include "platform/render/SpriteRenderer.h"
#include "rooms/effects/HandheldLamp.h"
#include "rooms/effects/Registration.h"

namespace {

struct EffectSounds : AudioTest::Fixture {
    EffectSounds() {
        registry.Register<Platform::SpriteRenderer>("SpriteRenderer");
        registry.Register<Platform::AudioSource>("AudioSource");
        RegisterEffectComponents(registry);
        LoadPlayers();
        // No tween engine: every timed step jumps to its end on the frame it starts.
        auto t = Platform::SceneLoader::FromJson("room.json", Platform::ParseJson(R"({"name": "Room", "children": [
            {"name": "Speaker", "components": [{"type": "AudioSource"}]},
            {"name": "Lamp", "components": [{"type": "HandheldLamp", "_source": "Speaker", "_audioClip": "click",
              "_darkness": "Lamp/Dark", "_screamer": "Lamp/Face"}],
             "children": [{"name": "Dark", "active": false, "components": [{"type": "SpriteRenderer"}]},
                          {"name": "Face", "active": false, "components": [{"type": "SpriteRenderer"}]}]},
            {"name": "Scare", "active": false, "components": [{"type": "SpriteRenderer"}, {"type": "Screamer", "_scream": "click"}]}]})"));
        room = loader->Instantiate(scene, *t, nullptr, container.get());
    }
    ~EffectSounds() {
        if (room) scene.DestroyImmediate(*room);
    }
    Platform::AudioSource& Speaker() { return *room->Find("Speaker")->GetComponent<Platform::AudioSource>(); }
    std::shared_ptr<Platform::GameObject> room;
};

TEST(EffectSoundsTest, TheLampsScareAndTheScreamSoundOnlyWhileSoundIsOn) {
    for (bool on : {true, false}) {
        EffectSounds f;
        if (!on) f.Sound().Toggle();
        f.Frame();
        f.room->Find("Lamp")->GetComponent<Vaultry::Gameplay::HandheldLamp>()->Trigger();
        f.Frame();
        EXPECT_FALSE(f.room->Find("Lamp")->ActiveSelf()) << "the ending ran through";
        EXPECT_EQ(f.Speaker().IsPlaying(), on) << (on ? "sound on" : "sound off");

        f.room->Find("Scare")->SetActive(true);
        f.Frame();
        f.Frame();
        EXPECT_EQ(f.Sound().IsPlaying(), on) << (on ? "sound on" : "sound off");
    }
}

} // namespace
