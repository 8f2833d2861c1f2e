#pragma once

namespace Platform {
class ComponentRegistry;
}

// The pop-up puzzles' components for scene files: the views "Ui.RingLock", "Ui.DoorLock",
// "Ui.WiresLock", "Ui.CompassLock", "Ui.BarleyBreakLock" and the parts their files place,
// "CompassPoint", "Pin" and "ButtonBarleyBreak". Needs "Prefab" registered first.
void RegisterPuzzleComponents(Platform::ComponentRegistry& registry);
