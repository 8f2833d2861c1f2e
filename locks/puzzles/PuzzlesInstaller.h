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

// The views of the ring, door, wires, compass and sliding-tile locks, in this order. Settings that
// name no view for one of them are refused (std::logic_error naming the window).
void BindPuzzleViews(Platform::Container& container, Platform::Handle<Platform::GameObject> root,
                     std::shared_ptr<const Platform::SceneLoader> loader, const Windows& windows);
// Their controllers, in the order RingLockController, DoorLockController, WiresLockController,
// CompassLockController, BarleyBreakLockController.
void BindPuzzleControllers(Platform::Container& container);

} // namespace Vaultry::Installers
