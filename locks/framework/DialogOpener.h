#pragma once
#include <memory>
#include "locks/framework/PuzzleTypes.h"
#include "platform/scene/Component.h"
#include "shell/gui/OpenSignal.h"

namespace Kestrel::Gui {
class WindowManager;
}
namespace Vaultry::Ux {
class Menu;
class CodeLockController;
class CodeLockControllerOther;
class RingLockController;
class DoorLockController;
class WiresLockController;
class CompassLockController;
class BarleyBreakLockController;
} // namespace Vaultry::Ux

namespace Vaultry::Helpers {

// A room component that opens a lock window (or the main menu) when a scene event calls
// OpenDialog. The window is chosen by the authored _dialogs value.
//
// Room file: {"type": "DialogOpener", "_dialogs": "Codelock"}, and an event calling
// {"target": "Safe", "call": "DialogOpener.OpenDialog"}.
class DialogOpener : public Platform::Component {
public:
    // One open-signal per lock window plus the menu window; the container builds it once.
    //
    // Adding a lock kind: its field is declared here already; in the constructor (DialogOpener.cpp)
    // replace its Unconnected<...>() by windows.PopUp<Ux::ItsController>() and include the
    // controller's header. Until then its signal opens nothing and OpenDialog says so in the log.
    struct Transitions {
        explicit Transitions(Kestrel::Gui::WindowManager& windows);
        std::shared_ptr<Kestrel::Gui::OpenSignal<Ux::CodeLockController>> Codelock;
        std::shared_ptr<Kestrel::Gui::OpenSignal<Ux::CodeLockControllerOther>> CodelockOther;
        std::shared_ptr<Kestrel::Gui::OpenSignal<Ux::RingLockController>> Ring;
        std::shared_ptr<Kestrel::Gui::OpenSignal<Ux::DoorLockController>> DoorLock;
        std::shared_ptr<Kestrel::Gui::OpenSignal<Ux::WiresLockController>> WiresLock;
        std::shared_ptr<Kestrel::Gui::OpenSignal<Ux::CompassLockController>> CompassLock;
        std::shared_ptr<Kestrel::Gui::OpenSignal<Ux::BarleyBreakLockController>> BarleyLock;
        std::shared_ptr<Kestrel::Gui::OpenSignal<Ux::Menu>> Menu;
    };

    // Fires the open-signal _dialogs selects. CurbstoneLock (that lock lives in the room) and any
    // value outside 0 to 8 throw std::out_of_range and open nothing.
    void OpenDialog();

    // Takes the container's Transitions record.
    void Inject(Platform::Container& container) override;
    std::string TypeLabel() const override { return "DialogOpener"; }

    std::shared_ptr<Transitions> _transitions;
    int _dialogs = static_cast<int>(Gameplay::Dialogs::Codelock); // a Gameplay::Dialogs value
};

} // namespace Vaultry::Helpers
