#pragma once
#include <memory>
#include "platform/scene/Handle.h"
#include "platform/serial/SceneLoader.h"
#include "rooms/gameplay/GameRoom.h"
#include "rooms/gameplay/RoomScene.h"

namespace Platform {
class Container;
}

namespace Vaultry {

// Makes rooms: instantiates a room template through the container, under the GameRoom object, so
// that every component of the new room is injected.
class RoomFactory {
public:
    RoomFactory(Platform::Container& container, Platform::Handle<Gameplay::GameRoom> parent,
                std::shared_ptr<const Platform::SceneLoader> loader);

    // The new room's RoomScene. A template that cannot be built raises the loader's error (naming
    // the file, the object path and the field) and leaves nothing behind; so does one whose root
    // carries no RoomScene.
    Platform::Handle<Gameplay::RoomScene> Create(const Platform::SceneTemplate& room);

private:
    Platform::Container* _container; // the container outlives the services it holds
    Platform::Handle<Gameplay::GameRoom> _parent;
    std::shared_ptr<const Platform::SceneLoader> _loader;
};

} // namespace Vaultry
