/*
 * Registers the puzzles' placeable parts and their views by calling each type's own static
 * RegisterType.
 */
#include "locks/puzzles/Registration.h"
#include "locks/barley/BarleyBreakLock.h"
#include "locks/compass/CompassLock.h"
#include "locks/door/DoorLock.h"
#include "locks/ring/RingLock.h"
#include "locks/wires/WiresLock.h"

// RingLock, for one, names Prefab as its base while registering, which is why Prefab has to be
// known to the registry beforehand.
void RegisterPuzzleComponents(Platform::ComponentRegistry& registry) {
    using namespace Vaultry;
    Components::CompassPoint::RegisterType(registry);
    Components::Pin::RegisterType(registry);
    Components::ButtonBarleyBreak::RegisterType(registry);
    Ui::RingLock::RegisterType(registry);
    Ui::DoorLock::RegisterType(registry);
    Ui::WiresLock::RegisterType(registry);
    Ui::CompassLock::RegisterType(registry);
    Ui::BarleyBreakLock::RegisterType(registry);
}
