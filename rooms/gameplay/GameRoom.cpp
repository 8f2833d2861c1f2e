/*
 * Keeps a handle to the current room and finds the backdrop among its children.
 */
#include "rooms/gameplay/GameRoom.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Scene.h"

namespace Vaultry::Gameplay {

void GameRoom::Inject(Platform::Container& container) { _prefs = container.TryResolve<Platform::IPrefs>(); }

void GameRoom::Awake() { _background = gameObject().GetComponentInChildren<RoomBackground>(true); }

void GameRoom::Load(Platform::Handle<RoomScene> scene, std::function<void()>) { _scene = std::move(scene); }

void GameRoom::Unload() {
    if (auto s = _scene.Lock()) s->gameObject().scene().Destroy(s->gameObject());
}

void GameRoom::ClearPrefs() {
    // The store is optional, since Inject only tries to resolve it; without one nothing is deleted
    // and the call ends with a warning.
    if (!_prefs) {
        Platform::Log::Warning("GameRoom.ClearPrefs: no key/value store");
        return;
    }
    _prefs->DeleteAll();
    _prefs->Flush();
}

} // namespace Vaultry::Gameplay
