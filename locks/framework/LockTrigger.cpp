/*
 * Connects a room's lock to the puzzle that asks for it. Inject stores the bus that Awake
 * subscribes on, so it must run first; otherwise Awake returns early and the trigger stays silent.
 * The subscription offers the trigger to a matching puzzle, and a correct password given to
 * CheckPassword ends in Unlock.
 */
#include "locks/framework/LockTrigger.h"
#include "locks/framework/IPuzzle.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "rooms/signals/QuestSignal.h"

namespace Vaultry::Components {

using Platform::DebugLog;
using Signals::QuestSignal;

bool LockTrigger::CheckPassword(const std::string& password) {
    DebugLog::Write("CheckPassword");
    if (password == _password) return Unlock();
    return false;
}

bool LockTrigger::Unlock() {
    DebugLog::Write("Unlocked");
    // Set before the event runs, so that its actions already find the lock solved.
    Solved = true;
    _event.Invoke();
    return Solved;
}

void LockTrigger::Reset() { Solved = false; }

void LockTrigger::Inject(Platform::Container& container) { _signals = &container.Signals(); }

void LockTrigger::Awake() {
    DebugLog::Write("StartTrigger");
    if (!_signals || !_signals->IsDeclared<QuestSignal::GetLock>()) return;
    Platform::Handle<LockTrigger> self = Self<LockTrigger>();
    // Captures a handle instead of this: once the trigger is gone, Lock() yields null and the
    // request is ignored.
    _getLock = _signals->Subscribe<QuestSignal::GetLock>([self](const QuestSignal::GetLock& ask) {
        auto trigger = self.Lock();
        if (!trigger || !ask.Puzzle || trigger->Solved) return;
        const std::string kind = Gameplay::NameOf(trigger->_dialog);
        const std::string asking = ask.Puzzle->ClassName();
        DebugLog::Write(kind);
        DebugLog::Write(asking);
        DebugLog::Write(kind == asking ? "True" : "False");
        if (kind == asking) ask.Puzzle->SetLock(self);
    });
}

void LockTrigger::OnDestroy() { _getLock.Disconnect(); }

} // namespace Vaultry::Components
