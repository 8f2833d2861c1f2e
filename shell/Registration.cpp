/*
 * Links names to shell types and their members in the component registry, so that scene data can
 * refer to them as text. A Field entry connects a named value to a member, directly or through a
 * loading function, and an Op entry connects a name to a method. The localization types are added
 * by their own function on the same registry.
 */
#include "shell/Registration.h"
#include "localization/Registration.h"
#include "platform/serial/Registry.h"
#include "shell/audio/AudioPlayer.h"
#include "shell/audio/MusicPlayer.h"
#include "shell/audio/QuestSound.h"
#include "shell/gui/Prefab.h"
#include "shell/startup/SceneLoading.h"
#include "shell/startup/ScreenRatio.h"
#include <nlohmann/json.hpp>

void RegisterShellComponents(Platform::ComponentRegistry& registry) {
    // Abstract: concrete views take its operations with Base<Kestrel::Gui::Prefab>(registry).
    registry.Register<Kestrel::Gui::Prefab>("Prefab")
        .Op("Unload", &Kestrel::Gui::Prefab::Unload)
        .Op("Unlisten", &Kestrel::Gui::Prefab::Unlisten);
    // Views localize their labels with these.
    Kestrel::Localization::RegisterLocalizationComponents(registry);

    registry.Register<Common::AudioPlayer>("AudioPlayer").Op("Toggle", &Common::AudioPlayer::Toggle);
    registry.Register<Common::MusicPlayer>("MusicPlayer")
        .Op("Play", &Common::MusicPlayer::Play)
        .Op("Stop", &Common::MusicPlayer::Stop)
        .Op("Toggle", &Common::MusicPlayer::Toggle);
    // The value named _clip is a path, not a clip: it lands in _clipPath, and QuestSound::Inject
    // loads the sound from there.
    registry.Register<Common::QuestSound>("QuestSound")
        .Field("_clip",
               [](Common::QuestSound& q, const nlohmann::json& j, Platform::LoadContext& ctx) {
                   // Null is accepted as "no sound": the path becomes empty, so Inject loads
                   // nothing.
                   if (j.is_null()) {
                       q._clipPath.clear();
                       return;
                   }
                   // The kind is tested before get, which throws the JSON library's own error on a
                   // value that is not a string.
                   if (!j.is_string()) ctx.Fail("expected a sound path, got " + Platform::JsonTypeName(j));
                   q._clipPath = j.get<std::string>();
                   ctx.Check("sound", q._clipPath);
               })
        .Op("PlaySound", &Common::QuestSound::PlaySound);

    // The quoted names are separate from the C++ member names; renaming a member needs a change
    // only to the pointer beside it.
    registry.Register<Common::SceneLoading>("SceneLoading")
        .Field("_delay", &Common::SceneLoading::_delay)
        .Field("_level", &Common::SceneLoading::_level)
        .Field("_coroutine", &Common::SceneLoading::_coroutine);
    registry.Register<Common::ScreenRatio>("ScreenRatio")
        .Field("_anchor", &Common::ScreenRatio::_anchor)
        .Field("_image", &Common::ScreenRatio::_image);
}
