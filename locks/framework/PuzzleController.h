#pragma once
#include <memory>
#include <utility>
#include "locks/framework/IPuzzle.h"
#include "locks/framework/LockTrigger.h"
#include "platform/core/Event.h"
#include "shell/gui/UxManager.h"

namespace Platform {
class SignalBus;
}

namespace Vaultry::Ux {

// What the puzzle controllers share: the current trigger (_lock, a weak handle that reads as empty
// once the trigger's room is unloaded), the GetLock request, closing the window through the back
// signal, and ResetPuzzle on the level-start signal.
//
// A lock kind's controller derives from it, passes its view and the container's signal bus, and
// implements Listen(), ResetPuzzle() and SetLock() with its own rules, e.g.
//
//   void RingLockController::Listen() {
//       AskForLock();                              // this kind asks on every opening
//       ListenLevelStart();
//       _ringView->Listen(..., WhileAlive([this] { Close(); }));
//   }
//   void RingLockController::SetLock(const Platform::Handle<Components::LockTrigger>& t) {
//       if (TakeTrigger(t) == Taken::WasEmpty) { Platform::DebugLog::Write("Reset"); ResetPuzzle(); }
//   }
//   void RingLockController::Unlisten() { UnlistenLevelStart(); UxManager::Unlisten(); }
class PuzzleController : public Kestrel::Gui::UxManager, public Gameplay::IPuzzle {
public:
    // signals must have NavigationSignal::OnBack, QuestSignal::GetLock and QuestSignal::LevelStart
    // declared; it outlives the controller (both belong to the container).
    PuzzleController(Platform::Handle<Kestrel::Gui::IUi> view, Platform::SignalBus& signals);
    ~PuzzleController() override;

    // The current trigger, or null when there is none (never set, or its room was unloaded).
    std::shared_ptr<Components::LockTrigger> Trigger() const { return _lock.Lock(); }

protected:
    enum class Taken { None, WasEmpty, Replaced };

    // Fires QuestSignal::GetLock with this controller; matching unsolved triggers call SetLock.
    void AskForLock();
    // The acceptance rule most kinds share: take the trigger when there is none or its Uid differs
    // from the current one's. Says which of the two happened, or None when the current one stays.
    Taken TakeTrigger(const Platform::Handle<Components::LockTrigger>& trigger);
    // Closes the window: fires NavigationSignal::OnBack.
    void Close();
    // Subscribes ResetPuzzle to QuestSignal::LevelStart (once), and drops that subscription.
    void ListenLevelStart();
    void UnlistenLevelStart();
    bool ListeningLevelStart() const { return _levelStartConnection.Connected(); }

    // Wraps a view callback so that it does nothing once this controller is gone: the views
    // belong to the scene, which may outlive the container that holds the controllers.
    template <class F>
    auto WhileAlive(F fn) const {
        std::weak_ptr<void> alive = _alive;
        return [alive, fn](auto&&... args) {
            if (alive.lock()) fn(std::forward<decltype(args)>(args)...);
        };
    }

    Platform::Handle<Components::LockTrigger> _lock;
    Platform::SignalBus& _signals;

private:
    std::shared_ptr<void> _alive = std::make_shared<int>(0);
    Platform::Connection _levelStartConnection;
};

} // namespace Vaultry::Ux
