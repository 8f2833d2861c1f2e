/*
 * Opens the window chosen by a room object's _dialogs number. Inject fetches the set of open
 * signals, and OpenDialog checks the number, then the set, before firing the matching signal. A
 * number that opens no window or a missing set throws, while a signal nobody handles is merely
 * logged.
 */
#include "locks/framework/DialogOpener.h"
#include <stdexcept>
#include "locks/codelock/CodeLockController.h"
#include "locks/codelock/CodeLockControllerOther.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "shell/gui/WindowManager.h"
#include "shell/menu/Menu.h"
#include "locks/barley/BarleyBreakLockController.h"
#include "locks/compass/CompassLockController.h"
#include "locks/door/DoorLockController.h"
#include "locks/ring/RingLockController.h"
#include "locks/wires/WiresLockController.h"

namespace Vaultry::Helpers {

using Gameplay::Dialogs;
using Kestrel::Gui::OpenSignal;

namespace {
// The signal of a lock window that this build does not bind: it has no listener.
template <class T>
std::shared_ptr<OpenSignal<T>> Unconnected() {
    return std::make_shared<OpenSignal<T>>();
}

template <class T>
void Open(const std::shared_ptr<OpenSignal<T>>& signal, Dialogs dialog) {
    // The warning names the dialog and returns, so a window that is not bound does not stop the
    // caller.
    if (!signal || !signal->HasHandler()) {
        Platform::Log::Warning("DialogOpener: no window is bound for " + Gameplay::NameOf(dialog));
        return;
    }
    signal->Fire();
}
} // namespace

// Gathers one open signal per window; the menu comes from Window, the locks from PopUp.
DialogOpener::Transitions::Transitions(Kestrel::Gui::WindowManager& windows)
    : Codelock(windows.PopUp<Ux::CodeLockController>()),
      CodelockOther(windows.PopUp<Ux::CodeLockControllerOther>()),
      Ring(windows.PopUp<Ux::RingLockController>()),
      DoorLock(windows.PopUp<Ux::DoorLockController>()),
      WiresLock(windows.PopUp<Ux::WiresLockController>()),
      CompassLock(windows.PopUp<Ux::CompassLockController>()),
      BarleyLock(windows.PopUp<Ux::BarleyBreakLockController>()),
      Menu(windows.Window<Ux::Menu>()) {}

void DialogOpener::Inject(Platform::Container& container) {
    // Without the binding _transitions stays empty, and the failure shows up when a dialog is
    // opened rather than while the room is being injected.
    if (container.HasBinding<Transitions>()) _transitions = container.Resolve<Transitions>();
}

void DialogOpener::OpenDialog() {
    const auto dialog = static_cast<Dialogs>(_dialogs);
    // The raw number is tested because a cast accepts values outside the list. Menu is the upper
    // bound, so a dialog numbered above it is refused until this test changes. CurbstoneLock is
    // excluded although it lies in range, since it is built into the room and has no window.
    const bool opens = _dialogs >= 0 && _dialogs <= static_cast<int>(Dialogs::Menu) && dialog != Dialogs::CurbstoneLock;
    if (!opens)
        throw std::out_of_range("DialogOpener on '" + gameObject().Path() + "': _dialogs " + std::to_string(_dialogs) +
                                " (" + Gameplay::NameOf(dialog) + ") opens no window");
    // Tested after the number, so a wrong _dialogs value is reported even when the transitions are
    // missing too.
    if (!_transitions)
        throw std::logic_error("DialogOpener on '" + gameObject().Path() +
                               "' has no transitions: its room was not made through the container");
    // There is no default case: a new dialog that passes the range test needs a signal in
    // Transitions and a case here, or opening it does nothing.
    switch (dialog) {
    case Dialogs::Codelock: Open(_transitions->Codelock, dialog); break;
    case Dialogs::CodelockOther: Open(_transitions->CodelockOther, dialog); break;
    case Dialogs::CompassLock: Open(_transitions->CompassLock, dialog); break;
    case Dialogs::WiresLock: Open(_transitions->WiresLock, dialog); break;
    case Dialogs::RingLock: Open(_transitions->Ring, dialog); break;
    case Dialogs::DoorLock: Open(_transitions->DoorLock, dialog); break;
    case Dialogs::BarleyBreakLock:
        Platform::DebugLog::Write("Dialog");
        Open(_transitions->BarleyLock, dialog);
        break;
    case Dialogs::Menu: Open(_transitions->Menu, dialog); break;
    case Dialogs::CurbstoneLock: break; // refused above
    }
}

} // namespace Vaultry::Helpers
