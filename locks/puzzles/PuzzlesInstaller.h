#pragma once
#include <memory>
#include "platform/scene/Handle.h"
#include "platform/serial/SceneLoader.h"

namespace Platform {
class Container;
class GameObject;
} // namespace Platform
namespace Vaultry {
struct Windows;
}

namespace Vaultry::Installers {

// The views of the ring, door, wires, compass and sliding-tile locks, in this order, each whose
// template the settings name.
void BindPuzzleViews(Platform::Container& container, Platform::Handle<Platform::GameObject> root,
                     std::shared_ptr<const Platform::SceneLoader> loader, const Windows& windows);
// Their controllers, in the order RingLockController, DoorLockController, WiresLockController,
// CompassLockController, BarleyBreakLockController: each whose view is bound.
void BindPuzzleControllers(Platform::Container& container);

} // namespace Vaultry::Installers
