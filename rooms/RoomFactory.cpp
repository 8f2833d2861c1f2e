/*
 * Builds a room from a template under the GameRoom's object and hands back its RoomScene. Create
 * notes which children the holder has, lets the loader instantiate the template, then looks for
 * the RoomScene on the new root. On either failure it destroys what was added before the exception
 * leaves, so the holder keeps just its earlier children.
 */
#include "rooms/RoomFactory.h"
#include "platform/serial/SceneTemplate.h"
#include <algorithm>
#include <stdexcept>
#include <vector>
#include "platform/scene/Scene.h"

namespace Vaultry {

RoomFactory::RoomFactory(Platform::Container& container, Platform::Handle<Gameplay::GameRoom> parent,
                         std::shared_ptr<const Platform::SceneLoader> loader)
    : _container(&container), _parent(std::move(parent)), _loader(std::move(loader)) {
    // Refused here so that Create can use the loader without testing it.
    if (!_loader) throw std::invalid_argument("RoomFactory needs a scene loader");
}

Platform::Handle<Gameplay::RoomScene> RoomFactory::Create(const Platform::SceneTemplate& room) {
    auto parent = _parent.Lock();
    if (!parent) throw std::logic_error("RoomFactory: the GameRoom object that holds the rooms is gone");
    Platform::GameObject& holder = parent->gameObject();
    Platform::Scene& scene = holder.scene();
    // Raw pointers suffice, as they are only compared for identity: a child not listed here came
    // from this call.
    std::vector<Platform::GameObject*> before;
    for (auto& c : holder.Children()) before.push_back(c.get());
    std::shared_ptr<Platform::GameObject> root;
    try {
        root = _loader->Instantiate(scene, room, &holder, _container);
    } catch (...) {
        // An injection that failed leaves the half-made room under the holder: take it away.
        std::vector<std::shared_ptr<Platform::GameObject>> added;
        // Gathered first and destroyed in a second loop, because destroying a child while walking
        // Children() could change the list being walked.
        for (auto& c : holder.Children())
            if (std::find(before.begin(), before.end(), c.get()) == before.end()) added.push_back(c);
        for (auto& c : added) scene.DestroyImmediate(*c);
        throw;
    }
    auto roomScene = root->GetComponent<Gameplay::RoomScene>();
    // The loader has succeeded by now, so the root is known and can be destroyed directly.
    if (!roomScene) {
        scene.DestroyImmediate(*root);
        throw Platform::LoadError(room.file + ": object '<root>': a room needs a RoomScene component on its root object");
    }
    return roomScene;
}

} // namespace Vaultry
