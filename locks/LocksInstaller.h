#pragma once
#include <memory>
#include "platform/scene/Handle.h"
#include "platform/serial/SceneLoader.h"

namespace Platform {
class Container;
class GameObject;
class SignalBus;
} // namespace Platform
namespace Vaultry {
struct Windows;
}

// The lock puzzles' share of the composition. The game's installer calls these at their places in
// its order: DeclarePasswordSignals after the back signal, DeclareGetLockSignal after the level
// signals, BindLockViews after the Options view, BindLockControllers after the hints controller.
//
// Adding a lock kind (its controller Ux::XController in locks/x/, its view Ui::X):
//   1. The view: a Kestrel::Gui::Prefab (or Ui::CodelockBase) with a non-virtual Listen(callbacks...)
//      and an Unlisten() that drops exactly those; its file is assets/views/x.json, named by the
//      settings asset's "_windows" entry of the kind (assets/settings.json).
//   2. Register the view type and any room component in RegisterLockComponents (Registration.cpp).
//   3. The controller derives from Ux::PuzzleController (framework/PuzzleController.h); its class
//      name must be the name of its Gameplay::PuzzleTypes value, which is what triggers compare.
//   4. BindLockViews: BindView<Ui::X>(c, root, loader, require(windows.X, "X")) in the order below.
//   5. BindLockControllers: bind the controller in the order below (constructed from its view and
//      c.Signals()).
//   6. DialogOpener::Transitions (framework/DialogOpener.cpp): its open-signal becomes
//      windows.PopUp<Ux::XController>().
//   7. Report wrong answers with Gameplay::WrongAnswer::Send(key, value, true).
//   8. Close the window with PuzzleController::Close(); wrap the callbacks given to the view in
//      WhileAlive(...). Esc (the back key) already closes every window.
// Scripts then reach the view's widgets by field ("tap-ui Ui.X._field[i]", "expect-text ..."), and
// the room bench that plays each level's walkthrough on its own (tests/e2e/levels_room_bench.cpp)
// composes the kind's window through these two functions; a shipped walkthrough may tap the view's
// widgets once its name is in the list of tests/e2e/levels_rooms_test.cpp. Tests: unit tests of a
// controller over a recording view and a room of triggers use tests/locks/lock_fixture.h (see
// codelock_test.cpp); a test room tests/e2e/rooms/lock_x.json with its walk becomes a case of
// tests/e2e/locks_test.cpp, with the wrong-answer reports it must leave in analytics.jsonl.
namespace Vaultry::Installers {

// QuestSignal::OpenLock, SetPassword and LockInitialization, in this order.
void DeclarePasswordSignals(Platform::SignalBus& signals);
// QuestSignal::GetLock.
void DeclareGetLockSignal(Platform::SignalBus& signals);

// The lock views, in the order CodelockView, RingLock, DoorLock, WiresLock, CompassLock,
// BarleyBreakLock: each kind of this build, whose view the settings must name (std::logic_error
// otherwise, naming the window).
void BindLockViews(Platform::Container& container, Platform::Handle<Platform::GameObject> root,
                   std::shared_ptr<const Platform::SceneLoader> loader, const Windows& windows);

// DialogOpener::Transitions, then the controllers in the order CodeLockController,
// CodeLockControllerOther, CurbstoneLockController, RingLockController, DoorLockController,
// WiresLockController, CompassLockController, BarleyBreakLockController: each kind of this build.
void BindLockControllers(Platform::Container& container);

} // namespace Vaultry::Installers
