/*
 * Connects a room to the signal-fed keypad: one component answers its request for a password, the
 * other runs a scene event when it opens. Inject must come before Awake, which needs the bus to
 * subscribe. Both react only to the keypad's own lock name, so other locks can share the same
 * signals.
 */
#include "locks/codelock/CodeOtherParts.h"
#include "locks/codelock/CodeLockControllerOther.h"
#include "platform/di/Container.h"
#include "platform/serial/Registry.h"
#include "rooms/signals/QuestSignal.h"

namespace Vaultry::Components {

using Signals::QuestSignal;

void CodeOtherPassword::Inject(Platform::Container& container) { _signals = &container.Signals(); }

void CodeOtherPassword::Awake() {
    // Without a bus, or where the signal is not declared, the component stays idle instead of
    // subscribing.
    if (!_signals || !_signals->IsDeclared<QuestSignal::LockInitialization>()) return;
    Platform::Handle<CodeOtherPassword> self = Self<CodeOtherPassword>();
    Platform::SignalBus* signals = _signals;
    // The handler holds a handle rather than a bare this, so a signal that arrives once the
    // component is gone finds nothing and is ignored. The answer is fired from within the request,
    // before the asking Fire returns.
    _connection = _signals->Subscribe<QuestSignal::LockInitialization>(
        [self, signals](const QuestSignal::LockInitialization& ask) {
            auto me = self.Lock();
            if (!me || ask.LockName != Ux::CodeLockControllerOther::LockName) return;
            QuestSignal::SetPassword answer;
            answer.Password = me->_password;
            signals->Fire(answer);
        });
}

void OpenLockEvent::Inject(Platform::Container& container) { _signals = &container.Signals(); }

void OpenLockEvent::Awake() {
    if (!_signals || !_signals->IsDeclared<QuestSignal::OpenLock>()) return;
    Platform::Handle<OpenLockEvent> self = Self<OpenLockEvent>();
    _connection = _signals->Subscribe<QuestSignal::OpenLock>([self](const QuestSignal::OpenLock& opened) {
        auto me = self.Lock();
        // The event runs again each time the signal is fired for this lock; nothing here remembers
        // an earlier opening.
        if (me && opened.LockName == Ux::CodeLockControllerOther::LockName) me->_event.Invoke();
    });
}

void RegisterCodeOtherParts(Platform::ComponentRegistry& registry) {
    registry.Register<CodeOtherPassword>("CodeOtherPassword").Field("_password", &CodeOtherPassword::_password);
    registry.Register<OpenLockEvent>("OpenLockEvent").Field("_event", &OpenLockEvent::_event);
}

} // namespace Vaultry::Components
