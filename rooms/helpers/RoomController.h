#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "platform/assets/Assets.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/serial/SceneLoader.h"
#include "rooms/gameplay/Fade.h"
#include "rooms/gameplay/RoomBackground.h"
#include "rooms/gameplay/RoomScene.h"
#include "rooms/helpers/LevelMoments.h"
#include "rooms/helpers/WallClock.h"
#include "shell/gui/OpenSignal.h"

namespace Platform {
class Assets;
class PreloadTask;
class IPrefs;
class SignalBus;
class SoundClip;
} // namespace Platform
namespace Kestrel::Gui {
class WindowManager;
}
namespace Backpack {
class StackContainer;
}
namespace Advertising {
class AdvertiseManager;
}
namespace Common {
class AudioPlayer;
}
namespace Vaultry {
class RoomFactory;
namespace Settings {
class RoomsData;
}
namespace Ux {
class Menu;
}
} // namespace Vaultry

namespace Vaultry::Helpers {

// Loads, starts, times and completes the levels: a scene component of the game scene. Keeps the
// highest level index loaded under "maxOpenedLevel", reports level starts and completions, asks
// for interstitials at fixed points of the sequence, fades to the next level and, after the last
// one, returns to the main menu.
class RoomController : public Platform::Component {
public:
    static constexpr const char* MaxLevelKey = "maxOpenedLevel";
    // The advertising group drawn by the main menu (1 or 2).
    static constexpr const char* GroupKey = "group";
    static constexpr int LastLevelIndex = 29;

    struct Transitions {
        explicit Transitions(Kestrel::Gui::WindowManager& windows);
        explicit Transitions(std::shared_ptr<Kestrel::Gui::OpenSignal<Ux::Menu>> menu);
        const std::shared_ptr<Kestrel::Gui::OpenSignal<Ux::Menu>> Menu;
    };

    // What the controller works with. The store, the wall clock and the assets (for preloading
    // room sprites) come with the container as well.
    struct Dependencies {
        std::shared_ptr<Transitions> transitions;
        std::shared_ptr<RoomFactory> factory;
        Platform::SignalBus* signals = nullptr; // QuestSignal::LevelEnd and LevelStart
        std::shared_ptr<Backpack::StackContainer> inventory;
        std::shared_ptr<Advertising::AdvertiseManager> advertiseManager;
        Platform::Handle<Common::AudioPlayer> audioPlayer;
        std::shared_ptr<Settings::RoomsData> roomsData;
        std::shared_ptr<Platform::IPrefs> prefs;
        std::shared_ptr<IWallClock> wallClock;   // default: the system clock
        std::shared_ptr<Platform::Assets> assets; // optional
        std::shared_ptr<ILevelMoments> moments;   // optional: the level-complete moment, the closing screen
    };

    // Keeps the collaborators, finds the backdrop among its children, creates "maxOpenedLevel"
    // with 0 when absent and, in debug, starts at _startRoom.
    void InjectDependencies(Dependencies dependencies);
    // Resolves the dependencies from the container (the scene's injection step).
    void Inject(Platform::Container& container) override;

    void LoadLevel(int index);
    void GetNextLevel();
    void LoadCurrentLevel();
    void CompleteLevel();
    // Destroys the current room without a signal or a report.
    void ResetRoom();
    // Builds the current level again from this template, in place of the room being played: the
    // inventory, the level index and the level's clock stay, no level start is reported (puzzles
    // hear a level end and a level start, as the room is new). Raises the factory's error and
    // keeps the room being played when the template cannot be built.
    void ReloadRoom(const Platform::SceneTemplate& room);
    // Fires QuestSignal::LevelEnd, then destroys the current room if there is one.
    void DestroyCurrentLevel();
    void EnableLevel(bool state);
    // Whether an interstitial is due at the current level index, by the player's advertising group.
    bool NeedShowAdv() const;

    int MaxLevel() const;
    void SetMaxLevel(int index);
    const Platform::Handle<Gameplay::RoomScene>& CurrentRoom() const { return _currentRoom; }
    void SetCurrentRoom(Platform::Handle<Gameplay::RoomScene> room) { _currentRoom = std::move(room); }
    int CurrentRoomIndex() const { return _currentRoomIndex; }
    // Seconds the last completed level took, rounded half to even.
    double LevelTime() const { return _levelTime; }
    // The index that completes the game: 29, or the last room when the list is shorter.
    int LastLevel() const;

    // Seconds rounded to the nearest whole number, halves to the even neighbour.
    static double RoundHalfToEven(double seconds);
    // The reported time: the whole seconds rounded down to a multiple of 10.
    static int ReportedTime(double levelTime);

    // Editor fields.
    std::shared_ptr<Platform::SoundClip> _levelSwapSound;
    std::string _levelSwapSoundPath; // the authored clip, by resource path ("swap")
    Platform::Handle<Gameplay::Fade> _fade;
    bool _debug = false;
    int _startRoom = 1;

private:
    void RequireInjected(const char* operation) const;
    void Interstitial(const char* debugLine) const;
    void PreloadSprites(const Platform::SceneTemplate& room);
    void StartPreloading(int index);
    const std::vector<std::string>& SpritesOf(const Platform::SceneTemplate& room);

    Dependencies _d;
    bool _injected = false;
    Platform::Handle<Gameplay::RoomBackground> _background;
    Platform::Handle<Gameplay::RoomScene> _currentRoom;
    int _currentRoomIndex = 0;
    double _levelTime = 0;
    double localTime = 0; // wall-clock seconds at which the current level was loaded
    std::map<const Platform::SceneTemplate*, std::vector<std::string>> _roomSprites;
    std::unique_ptr<Platform::PreloadTask> _pendingPreload;
    // Pictures of rooms left that the room shown does not use: let go once nothing shows them
    // (a room's props go at the end of the frame that destroys them, so some wait a room).
    std::vector<std::string> _spritesToRelease;
    std::vector<std::string> _shownSprites; // those of the room shown
    void ReleaseSpritesOfOtherRooms(const std::vector<std::string>& shown);
};

// The sprites a room file names anywhere in its fields (shown or not yet shown) and those of the
// backdrop its RoomScene numbers, as far as the assets hold them.
std::vector<std::string> RoomSprites(const Platform::SceneTemplate& room, const Platform::Assets& assets);

} // namespace Vaultry::Helpers
