/*
 * Ties the type and member names found in scene files to C++ members and operations, by handing
 * one chain of Field and Op calls per type to the registry. Most fields bind straight to a member.
 * The exceptions are the sound path of RoomController and the background of RoomScene, which go
 * through hand-written readers because their JSON needs checking beyond its type. Those readers
 * report bad input through the LoadContext, whose field text says where in the file the fault
 * lies.
 */
#include "rooms/Registration.h"
#include "locks/widgets/Button.h"
#include "platform/serial/Registry.h"
#include "rooms/effects/Registration.h"
#include "rooms/feel/LevelMoments.h"
#include "rooms/gameplay/Fade.h"
#include "rooms/gameplay/GameRoom.h"
#include "rooms/gameplay/RoomBackground.h"
#include "rooms/gameplay/RoomScene.h"
#include "rooms/helpers/RoomController.h"
#include "rooms/screen/Cell.h"
#include "rooms/screen/Game.h"
#include "shell/gui/Prefab.h"
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;
using Platform::LoadContext;
using Vaultry::Gameplay::RoomBackground;

// {"Wall": 3, "Floor": 1, "Door": 2, "Plinth": 4}; each number must name a sprite of the set.
void ReadBackground(const json& j, RoomBackground::Background& out, LoadContext& ctx) {
    // Fail is relied on not to return: everything below takes j to be an object.
    if (!j.is_object()) ctx.Fail("expected {\"Wall\", \"Floor\", \"Door\", \"Plinth\"}, got " + Platform::JsonTypeName(j));
    // Strangers are refused before absences are looked for, so {"Wal": 3} is reported as the
    // unknown member "Wal", not as a missing "Wall".
    for (auto& [k, v] : j.items())
        if (k != "Wall" && k != "Floor" && k != "Door" && k != "Plinth") ctx.Fail("unknown member \"" + k + "\"");
    // Copied by value, since ctx.field itself is overwritten during each read and has to be put
    // back from here.
    const std::string field = ctx.field;
    // Reads one number and has path turn it into the sprite path that is checked. If ctx.field is
    // "_background" on entry, an error in the door's number is reported against
    // "_background.Door".
    auto read = [&](const char* name, int& value, std::string (*path)(int)) {
        // This test must come before j[name]: on a const json object, operator[] with an absent
        // key is undefined behaviour.
        if (!j.contains(name)) ctx.Fail(std::string("\"") + name + "\" is missing");
        ctx.field = field + "." + name;
        Platform::FieldCodec<int>::Read(j[name], value, ctx);
        // The "sprite" check is given the path, not the number, so a well-formed integer is still
        // refused when no such sprite is found.
        ctx.Check("sprite", path(value));
        // Restored after each member, otherwise the following one would be named
        // "_background.Wall.Floor".
        ctx.field = field;
    };
    // The order here decides which error is seen first when several members are wrong. Each number
    // goes with its own path function, so a 3 for the wall and a 3 for the door are checked as
    // different sprites.
    read("Wall", out.Wall, &RoomBackground::WallPath);
    read("Floor", out.Floor, &RoomBackground::FloorPath);
    read("Door", out.Door, &RoomBackground::DoorPath);
    read("Plinth", out.Plinth, &RoomBackground::PlinthPath);
}

} // namespace

void RegisterRoomsComponents(Platform::ComponentRegistry& registry) {
    using namespace Vaultry;
    using Helpers::RoomController;

    // "_levelSwapSound" is the name in the file, while the member behind it is
    // _levelSwapSoundPath: only the path text is stored at this point.
    registry.Register<RoomController>("RoomController")
        .Field("_levelSwapSound",
               [](RoomController& r, const json& j, LoadContext& ctx) {
                   // Null means no sound: the path is emptied and the check is skipped, as there
                   // is nothing to look for.
                   if (j.is_null()) {
                       r._levelSwapSoundPath.clear();
                       return;
                   }
                   if (!j.is_string()) ctx.Fail("expected a sound path, got " + Platform::JsonTypeName(j));
                   r._levelSwapSoundPath = j.get<std::string>();
                   ctx.Check("sound", r._levelSwapSoundPath);
               })
        .Field("_fade", &RoomController::_fade)
        .Field("_debug", &RoomController::_debug)
        .Field("_startRoom", &RoomController::_startRoom)
        .Op("LoadLevel", &RoomController::LoadLevel)
        .Op("LoadCurrentLevel", &RoomController::LoadCurrentLevel)
        .Op("GetNextLevel", &RoomController::GetNextLevel)
        .Op("CompleteLevel", &RoomController::CompleteLevel)
        .Op("ResetRoom", &RoomController::ResetRoom)
        .Op("DestroyCurrentLevel", &RoomController::DestroyCurrentLevel)
        .Op("EnableLevel", &RoomController::EnableLevel);

    // _background is a group of four sprite numbers, so it is read by ReadBackground, which
    // insists on all four.
    registry.Register<Gameplay::RoomScene>("RoomScene")
        .Field("_background",
               [](Gameplay::RoomScene& s, const json& j, LoadContext& ctx) { ReadBackground(j, s._background, ctx); })
        .Op("EndLevel", &Gameplay::RoomScene::EndLevel);

    registry.Register<RoomBackground>("RoomBackground")
        .Field("_wall", &RoomBackground::_wall)
        .Field("_floor", &RoomBackground::_floor)
        .Field("_door", &RoomBackground::_door)
        .Field("_plinthLeft", &RoomBackground::_plinthLeft)
        .Field("_plinthRight", &RoomBackground::_plinthRight)
        .Op("Release", &RoomBackground::Release);

    registry.Register<Gameplay::GameRoom>("GameRoom")
        .Op("Unload", &Gameplay::GameRoom::Unload)
        .Op("ClearPrefs", &Gameplay::GameRoom::ClearPrefs);

    registry.Register<Gameplay::Fade>("Fade").Field("_renderer", &Gameplay::Fade::_renderer);

    registry.Register<Ui::Cell>("Ui.Cell")
        .Field("_mark", &Ui::Cell::_mark)
        .Field("_icon", &Ui::Cell::_icon)
        .Field("_button", &Ui::Cell::_button)
        .Field("_badge", &Ui::Cell::_badge)
        .Field("_count", &Ui::Cell::_count);

    // Base needs the registration of Kestrel::Gui::Prefab to exist already, and so does
    // "Ui.Moments" further down.
    registry.Register<Ui::Game>("Ui.Game")
        .Base<Kestrel::Gui::Prefab>(registry)
        .Field("_pause", &Ui::Game::_pause)
        .Field("_tips", &Ui::Game::_tips)
        .Field("_reveal", &Ui::Game::_reveal)
        .Field("_fade", &Ui::Game::_fade)
        .Field("_cells", &Ui::Game::_cells)
        .Field("_level", &Ui::Game::_level)
        .Op("DeactivateFade", &Ui::Game::DeactivateFade);

    // The effects are registered on the same registry from here, so a caller of
    // RegisterRoomsComponents has no need to do it separately.
    RegisterEffectComponents(registry);
    registry.Register<Ui::LevelComplete>("Ui.LevelComplete")
        .Field("_group", &Ui::LevelComplete::_group)
        .Field("_light", &Ui::LevelComplete::_light)
        .Field("_glow", &Ui::LevelComplete::_glow)
        .Field("_title", &Ui::LevelComplete::_title)
        .Field("_subtitle", &Ui::LevelComplete::_subtitle);
    registry.Register<Ui::Ending>("Ui.Ending")
        .Field("_group", &Ui::Ending::_group)
        .Field("_title", &Ui::Ending::_title)
        .Field("_count", &Ui::Ending::_count)
        .Field("_rooms", &Ui::Ending::_rooms)
        .Field("_menuLabel", &Ui::Ending::_menuLabel)
        .Field("_menu", &Ui::Ending::_menu);
    registry.Register<Ui::Moments>("Ui.Moments")
        .Base<Kestrel::Gui::Prefab>(registry)
        .Field("_complete", &Ui::Moments::_complete)
        .Field("_ending", &Ui::Moments::_ending);
}
