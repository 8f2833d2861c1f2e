#pragma once
#include <memory>
#include "platform/core/Event.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "shell/gui/NavigationSignal.h"
#include "shell/gui/NavigationStackNoRoot.h"
#include "shell/gui/OpenSignal.h"
#include "shell/gui/PrefabsFactory.h"

namespace Kestrel::Gui {

// Ties the navigation stack, the controller factory and the back signal together and makes the
// open-signals of the Transitions records.
class WindowManager : public Platform::IDisposable {
public:
    // signals must have NavigationSignal::OnBack declared.
    WindowManager(std::shared_ptr<NavigationStackNoRoot> stack, std::shared_ptr<PrefabsFactory> factory,
                  Platform::SignalBus& signals);
    ~WindowManager() override;
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // Subscribes the stack's PopOver to the back signal (once; the constructor already does it).
    void Initialize();
    // Unsubscribes it.
    void Dispose() override;

    // A new open-signal that opens T as a window.
    template <class T>
    std::shared_ptr<OpenSignal<T>> Window() {
        return MakeSignal<T>([](WindowManager& m) { m.Open<T>(); });
    }
    // A new open-signal that opens T as a pop-up over the current screen.
    template <class T>
    std::shared_ptr<OpenSignal<T>> PopUp() {
        return MakeSignal<T>([](WindowManager& m) { m.Over<T>(); });
    }

    template <class T>
    void Open() {
        _stack->Push(_factory->Get<T>());
    }
    template <class T>
    void Over() {
        _stack->PushOver(_factory->Get<T>());
    }

    // Pops ten times: uncovers at most ten entries and never removes the bottom one.
    void ToRoot();

    const std::shared_ptr<NavigationStackNoRoot>& Stack() const { return _stack; }

private:
    template <class T>
    std::shared_ptr<OpenSignal<T>> MakeSignal(void (*open)(WindowManager&)) {
        auto signal = std::make_shared<OpenSignal<T>>();
        // The signal may outlive this manager; it then does nothing.
        std::weak_ptr<void> alive = _alive;
        WindowManager* self = this;
        signal->Listen([alive, self, open] {
            if (alive.lock()) open(*self);
        });
        _factory->AddLateDisposable(signal);
        return signal;
    }

    std::shared_ptr<NavigationStackNoRoot> _stack;
    std::shared_ptr<PrefabsFactory> _factory;
    Platform::SignalBus* _onBack; // the container's bus, used only while subscribing
    Platform::Connection _onBackConnection;
    std::shared_ptr<void> _alive = std::make_shared<int>(0);
};

} // namespace Kestrel::Gui
