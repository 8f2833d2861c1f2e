/*
 * Runs the levels one after another. LoadLevel replaces the old room and gives the new one a
 * callback; when the room ends, that callback runs CompleteLevel, which reports the time and,
 * after the fade-out, goes through GetNextLevel back to LoadLevel, or opens the menu after the
 * last level. Dependencies must be injected before any of this. Sprite loading runs alongside:
 * started early by StartPreloading, finished in PreloadSprites, and undone by
 * ReleaseSpritesOfOtherRooms once the next room's list is known.
 */
#include "rooms/helpers/RoomController.h"
#include "platform/serial/SceneTemplate.h"
#include <cmath>
#include <set>
#include <stdexcept>
#include <nlohmann/json.hpp>
#include "backpack/containers/StackContainer.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioClip.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Scene.h"
#include "rooms/RoomFactory.h"
#include "rooms/settings/RoomsData.h"
#include "rooms/signals/QuestSignal.h"
#include "services/advertising/AdvertiseManager.h"
#include "services/analytics/ActionList.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/analytics/AnalyticsSingle.h"
#include "shell/audio/AudioPlayer.h"
#include "shell/gui/WindowManager.h"
#include "shell/menu/Menu.h"

namespace Vaultry::Helpers {

using Signals::QuestSignal;

RoomController::Transitions::Transitions(Kestrel::Gui::WindowManager& windows) : Menu(windows.Window<Ux::Menu>()) {}

RoomController::Transitions::Transitions(std::shared_ptr<Kestrel::Gui::OpenSignal<Ux::Menu>> menu)
    : Menu(std::move(menu)) {
    if (!Menu) throw std::invalid_argument("RoomController::Transitions needs the Menu signal");
}

void RoomController::Inject(Platform::Container& c) {
    Dependencies d;
    d.transitions = c.Resolve<Transitions>();
    d.factory = c.Resolve<RoomFactory>();
    d.signals = &c.Signals();
    d.inventory = c.Resolve<Backpack::StackContainer>();
    // Without advertising or sound the levels still run.
    d.advertiseManager = c.TryResolve<Advertising::AdvertiseManager>();
    d.audioPlayer = c.TryResolve<Common::AudioPlayer>();
    d.roomsData = c.Resolve<Settings::RoomsData>();
    d.prefs = c.Resolve<Platform::IPrefs>();
    d.wallClock = c.TryResolve<IWallClock>();
    d.assets = c.TryResolve<Platform::Assets>();
    d.moments = c.TryResolve<ILevelMoments>();
    if (!_levelSwapSound && !_levelSwapSoundPath.empty() && d.assets) {
        try {
            _levelSwapSound = d.assets->Load<Platform::SoundClip>(_levelSwapSoundPath);
        } catch (const std::exception& e) {
            Platform::Log::Error("RoomController: level swap sound '" + _levelSwapSoundPath + "': " + e.what());
        }
    }
    InjectDependencies(std::move(d));
}

void RoomController::InjectDependencies(Dependencies d) {
    // Checked before anything is stored, so a refused set leaves the controller as it was.
    if (!d.transitions || !d.factory || !d.signals || !d.inventory || !d.roomsData || !d.prefs)
        throw std::invalid_argument("RoomController needs its transitions, room factory, signals, inventory, "
                                    "rooms data and key/value store");
    if (!d.wallClock) d.wallClock = std::make_shared<SystemWallClock>();
    _d = std::move(d);
    _injected = true;
    _background = gameObject().GetComponentInChildren<Gameplay::RoomBackground>(true);
    if (!_d.prefs->HasKey(MaxLevelKey)) {
        _d.prefs->SetInt(MaxLevelKey, 0);
        _d.prefs->Flush();
    }
    // _startRoom counts from 1 and the index from 0: 5 starts at index 4.
    if (_debug) _currentRoomIndex = _startRoom - 1;
    // "Play" loads the current level: its pictures are rasterised on workers while the menu shows.
    StartPreloading(_currentRoomIndex);
}

void RoomController::RequireInjected(const char* operation) const {
    if (!_injected)
        throw std::logic_error(std::string("RoomController.") + operation + " before its dependencies were injected");
}

int RoomController::MaxLevel() const {
    RequireInjected("MaxLevel");
    return _d.prefs->GetInt(MaxLevelKey, 0);
}

void RoomController::SetMaxLevel(int index) {
    RequireInjected("MaxLevel");
    _d.prefs->SetInt(MaxLevelKey, index);
    _d.prefs->Flush();
}

// The smaller of the fixed limit and the end of the room list: 12 rooms give at most 11. An empty
// list leaves the fixed limit.
int RoomController::LastLevel() const {
    int last = LastLevelIndex;
    if (_d.roomsData && _d.roomsData->Count() > 0) last = std::min(last, _d.roomsData->Count() - 1);
    return last;
}

// With the stored group at 1 this is true for indexes 3, 5, 7 and so on; otherwise, also with no
// group stored, for 5, 8, 11 and so on.
bool RoomController::NeedShowAdv() const {
    RequireInjected("NeedShowAdv");
    const int index = _currentRoomIndex;
    if (_d.prefs->HasKey(GroupKey) && _d.prefs->GetInt(GroupKey, 0) == 1) return index > 2 && index % 2 == 1;
    return index > 4 && (index + 1) % 3 == 0;
}

// Asked both when a level loads and when it completes, so by the default rule index 5 can show an
// advertisement at each end. The debug line is written even when no provider is ready.
void RoomController::Interstitial(const char* debugLine) const {
    if (!NeedShowAdv()) return;
    Platform::DebugLog::Write(debugLine);
    if (!_d.advertiseManager || !_d.advertiseManager->Controller) return;
    auto provider = _d.advertiseManager->Controller->Interstitial();
    if (!provider || !provider->IsReady()) return;
    // Nothing waits for the advertisement; its result is only written down.
    provider->Show([](Advertising::Enums::Result r) {
        Platform::DebugLog::Write(std::string("Result=") + Advertising::Enums::ToString(r));
    });
}

// Exact halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
double RoomController::RoundHalfToEven(double seconds) {
    double whole = std::floor(seconds);
    double fraction = seconds - whole;
    if (fraction > 0.5) return whole + 1;
    if (fraction < 0.5) return whole;
    return std::fmod(whole, 2.0) == 0 ? whole : whole + 1;
}

int RoomController::ReportedTime(double levelTime) {
    int seconds = static_cast<int>(levelTime);
    return seconds / 10 * 10;
}

// Lists the sprites a room names, each once, in the order found. It walks the whole document
// because a path may stand in any field; a string counts only if it has a slash and the assets
// know it.
std::vector<std::string> RoomSprites(const Platform::SceneTemplate& room, const Platform::Assets& assets) {
    std::vector<std::string> out;
    std::set<std::string> seen;
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
        if (j.is_string()) {
            const std::string& s = j.get_ref<const std::string&>();
            if (s.find('/') == std::string::npos || !seen.insert(s).second) return;
            try {
                if (assets.HasSprite(s)) out.push_back(s);
            } catch (const std::exception&) {
                // Not a resource path (object paths and texts look like anything).
            }
        } else if (j.is_array() || j.is_object()) {
            for (auto& e : j) walk(e);
        }
    };
    walk(room.doc);
    // The backdrop the room names by number.
    if (auto comps = room.doc.find("components"); comps != room.doc.end() && comps->is_array())
        for (auto& c : *comps) {
            if (!c.is_object() || c.value("type", "") != "RoomScene") continue;
            auto bg = c.find("_background");
            if (bg == c.end() || !bg->is_object()) continue;
            // A missing or non-integer number becomes -1, giving a path ending in wall_-1, for
            // example, which is listed only if the assets have it.
            auto number = [&](const char* key) {
                auto n = bg->find(key);
                return n != bg->end() && n->is_number_integer() ? n->get<int>() : -1;
            };
            using Gameplay::RoomBackground;
            for (const std::string& path :
                 {RoomBackground::WallPath(number("Wall")), RoomBackground::FloorPath(number("Floor")),
                  RoomBackground::DoorPath(number("Door")), RoomBackground::PlinthPath(number("Plinth"))})
                if (seen.insert(path).second && assets.HasSprite(path)) out.push_back(path);
        }
    return out;
}

// The document is walked once per template. The key is the template's address, so an entry must be
// erased when its template is replaced, as ReloadRoom does.
const std::vector<std::string>& RoomController::SpritesOf(const Platform::SceneTemplate& room) {
    auto it = _roomSprites.find(&room);
    if (it == _roomSprites.end()) it = _roomSprites.emplace(&room, RoomSprites(room, *_d.assets)).first;
    return it->second;
}

// An index outside the list is ignored, so callers may pass the next one without checking. A new
// batch takes the place of the previous handle.
void RoomController::StartPreloading(int index) {
    if (!_d.assets || index < 0 || index >= _d.roomsData->Count()) return;
    try {
        _pendingPreload = _d.assets->PreloadAsync(SpritesOf(*_d.roomsData->GetLevel(index)));
    } catch (const std::exception&) {
        _pendingPreload.reset(); // LoadLevel reports the problem when it gets there
    }
}

void RoomController::PreloadSprites(const Platform::SceneTemplate& room) {
    if (!_d.assets) return;
    // Moved out, so a batch is finished once at most. It may belong to another room than this one;
    // the Preload below then covers this room's own list.
    if (auto pending = std::move(_pendingPreload)) {
        try {
            pending->Finish(); // rasterised during the fade-out; only the textures are made now
        } catch (const std::exception&) {
            // The Preload below meets the same problem and reports it.
        }
    }
    const auto& sprites = SpritesOf(room);
    try {
        // The screen is black here (the fade-out ended, or the fade-in has not begun): rasterising
        // now keeps every frame of play free of it.
        _d.assets->Preload(sprites);
    } catch (const std::exception& e) {
        Platform::Log::Error("Preloading the sprites of '" + room.file + "': " + e.what());
    }
}

void RoomController::LoadLevel(int index) {
    RequireInjected("LoadLevel");
    // An index beyond the room list fails before anything has changed.
    _d.roomsData->CheckIndex(index);

    // The check reads _currentRoomIndex, which this method updates only further down; when called
    // through GetNextLevel it is already the new level.
    Interstitial("Preload FullScreen");
    Analytics::ActionList::Instance().ResetForLevel(index);
    // The level's clock starts before the room is built, so loading counts towards its time.
    localTime = _d.wallClock->Now();
    const std::string number = Analytics::ActionList::LevelNumber(index);
    Analytics::AnalyticsSingle::Controller().SendEvent(Analytics::AnalyticsEvents::ErrorAction,
                                                       Analytics::Node{{"Level_number", number}});
    // Only queued here: the new room may use some of them, and that is known only after its list
    // is made.
    _spritesToRelease.insert(_spritesToRelease.end(), _shownSprites.begin(), _shownSprites.end());
    _shownSprites.clear();
    DestroyCurrentLevel();
    _d.inventory->RemoveAll();

    // Cleared so that a failed load leaves no room; otherwise the old one, already being
    // destroyed, would be loaded again below.
    _currentRoom = {};
    const std::vector<std::string>* shown = nullptr;
    try {
        auto room = _d.roomsData->GetLevel(index);
        PreloadSprites(*room);
        shown = &SpritesOf(*room);
        _currentRoom = _d.factory->Create(*room);
    } catch (const std::exception& e) {
        // A broken room file must not take the game down: the level runs without a room.
        Platform::Log::Error("Level " + number + " (" + _d.roomsData->Source(index) + ") could not be loaded: " + e.what());
    }
    if (auto room = _currentRoom.Lock()) {
        Platform::Handle<RoomController> self = Self<RoomController>();
        room->Load(_background, [self] {
            if (auto controller = self.Lock()) controller->CompleteLevel();
        });
    }
    if (shown) _shownSprites = *shown;
    ReleaseSpritesOfOtherRooms(_shownSprites);
    // Fired after the room has its backdrop and is active, and also when no room could be built.
    _d.signals->Fire<QuestSignal::LevelStart>();
    _currentRoomIndex = index;
    if (auto fade = _fade.Lock()) fade->FadeIn(nullptr);
    if (_currentRoomIndex > MaxLevel()) SetMaxLevel(_currentRoomIndex);
    if (_d.moments) _d.moments->LevelLoaded(index);
}

// With A and B queued and B and C shown, A is unloaded and B leaves the queue. B is not lost: it
// is in _shownSprites, which the next LoadLevel queues again.
void RoomController::ReleaseSpritesOfOtherRooms(const std::vector<std::string>& shown) {
    if (!_d.assets) return;
    std::set<std::string> keep(shown.begin(), shown.end());
    std::vector<std::string> release;
    for (auto& path : _spritesToRelease)
        if (!keep.count(path)) release.push_back(path);
    _d.assets->UnloadSprites(release);
    // What is still held (by props destroyed at the end of this frame) is tried again next room.
    _spritesToRelease.clear();
    for (auto& path : release)
        if (_d.assets->IsSpriteCached(path)) _spritesToRelease.push_back(path);
}

void RoomController::GetNextLevel() {
    ++_currentRoomIndex;
    LoadLevel(_currentRoomIndex);
}

void RoomController::LoadCurrentLevel() { LoadLevel(_currentRoomIndex); }

void RoomController::CompleteLevel() {
    RequireInjected("CompleteLevel");
    Interstitial("Show FullScreen");
    // A wall clock can be set back during a level, so the difference is taken without its sign.
    // After rounding, ReportedTime cuts to whole tens: 89.5 seconds become 90 and are reported as
    // 90, while 89.4 become 89 and are reported as 80.
    _levelTime = RoundHalfToEven(std::fabs(_d.wallClock->Now() - localTime));
    const int reported = ReportedTime(_levelTime);
    Analytics::Node times{{Analytics::ActionList::LevelNumber(_currentRoomIndex), reported}};
    Analytics::AnalyticsSingle::Controller().SendEvent(Analytics::AnalyticsEvents::ErrorAction,
                                                       Analytics::Node{{"Level_number", times}});
    if (_currentRoomIndex >= LastLevel()) {
        _d.transitions->Menu->Fire();
        --_currentRoomIndex;
        DestroyCurrentLevel();
        // The moment gets the index of the level just finished although the counter was lowered
        // above: from 29 it drops to 28, and 28 + 1 is passed.
        if (_d.moments) _d.moments->Closing(_currentRoomIndex + 1);
        return;
    }
    if (auto player = _d.audioPlayer.Lock()) player->Play(_levelSwapSound);
    // The next room's pictures are rasterised on workers while the screen fades out.
    StartPreloading(_currentRoomIndex + 1);
    Platform::Handle<RoomController> self = Self<RoomController>();
    // Kept for comparison in next: a reset room no longer locks, and a reloaded one is a different
    // object. In both cases this completion must not load the next level.
    Platform::Handle<Gameplay::RoomScene> completed = _currentRoom;
    auto next = [self, completed] {
        auto controller = self.Lock();
        if (!controller) return;
        // Left for the menu during the fade (the room was reset): no room loads behind the menu;
        // the next Play starts the level the player was heading for.
        if (!completed.Lock() || controller->_currentRoom.Get() != completed.Get()) {
            ++controller->_currentRoomIndex;
            return;
        }
        controller->GetNextLevel();
    };
    // Shown above the fade: the room darkens around a lit doorway and the level's number.
    if (_d.moments) _d.moments->Complete(_currentRoomIndex);
    // Without a fade, next loads the level inside this call, so Complete has to come before it for
    // LevelLoaded to follow.
    if (auto fade = _fade.Lock()) fade->FadeOut(next);
    else next();
}

// Swaps the current room in place: the index, the level clock, the inventory and the stored
// highest level are not touched here.
void RoomController::ReloadRoom(const Platform::SceneTemplate& room) {
    RequireInjected("ReloadRoom");
    // The sprite lists are kept by template: the template being replaced may be freed, and its
    // address taken by another.
    try {
        _roomSprites.erase(_d.roomsData->GetLevel(_currentRoomIndex).get());
    } catch (const std::exception&) {
    }
    _roomSprites.erase(&room);
    PreloadSprites(room);
    auto fresh = _d.factory->Create(room); // throws before anything has changed
    auto built = fresh.Lock();
    if (!built) return;
    DestroyCurrentLevel();
    _currentRoom = fresh;
    Platform::Handle<RoomController> self = Self<RoomController>();
    built->Load(_background, [self] {
        if (auto controller = self.Lock()) controller->CompleteLevel();
    });
    _d.signals->Fire<QuestSignal::LevelStart>();
}

// Fires no LevelEnd, unlike DestroyCurrentLevel. A completion whose fade-out is still running
// notices the missing room and raises the index instead of loading.
void RoomController::ResetRoom() {
    if (auto room = _currentRoom.Lock()) room->gameObject().scene().Destroy(room->gameObject());
}

// LevelEnd goes out first, so listeners hear it before the room is destroyed, and it is fired even
// when there is no room.
void RoomController::DestroyCurrentLevel() {
    RequireInjected("DestroyCurrentLevel");
    _d.signals->Fire<QuestSignal::LevelEnd>();
    if (auto room = _currentRoom.Lock()) room->gameObject().scene().Destroy(room->gameObject());
}

// A disabled room keeps its handle, so it can be enabled again; without a room nothing happens.
void RoomController::EnableLevel(bool state) {
    if (auto room = _currentRoom.Lock()) room->gameObject().SetActive(state);
}

} // namespace Vaultry::Helpers
