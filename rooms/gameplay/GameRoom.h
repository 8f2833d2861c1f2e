#pragma once
#include <functional>
#include <memory>
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "rooms/gameplay/RoomBackground.h"
#include "rooms/gameplay/RoomScene.h"

namespace Platform {
class IPrefs;
}

namespace Vaultry::Gameplay {

// The parent object of every instantiated room.
class GameRoom : public Platform::Component {
public:
    // Keeps scene; onComplete is not called.
    void Load(Platform::Handle<RoomScene> scene, std::function<void()> onComplete);
    // Destroys the kept room's object (at the end of the frame).
    void Unload();
    // The game screen calls it every frame; nothing to do.
    void Tick() {}
    // Development command: deletes the whole key/value store.
    void ClearPrefs();

    const Platform::Handle<RoomScene>& Scene() const { return _scene; }
    const Platform::Handle<RoomBackground>& Background() const { return _background; }

    void Inject(Platform::Container& container) override;
    void Awake() override;
    void SetPrefs(std::shared_ptr<Platform::IPrefs> prefs) { _prefs = std::move(prefs); }

private:
    Platform::Handle<RoomBackground> _background;
    Platform::Handle<RoomScene> _scene;
    std::shared_ptr<Platform::IPrefs> _prefs;
};

} // namespace Vaultry::Gameplay
