#pragma once
#include <functional>
#include <stdexcept>
#include "platform/core/TypeName.h"
#include "platform/di/Container.h"

namespace Kestrel::Gui {

// Opens the screen of controller T when fired. Not multicast: it holds at most one listener and a
// second Listen replaces the first. Takes part in the container's late disposal, which may run once.
template <class T>
class OpenSignal : public Platform::ILateDisposable {
public:
    using Listener = std::function<void()>;

    void Listen(Listener listener) { _listener = std::move(listener); }
    void Unlisten() { _listener = nullptr; }

    // Calls the listener if one is set.
    void Fire() const {
        if (!_listener) return;
        auto listener = _listener; // the listener may replace itself while it runs
        listener();
    }

    int NumHandlers() const { return _listener ? 1 : 0; }
    bool HasHandler() const { return static_cast<bool>(_listener); }
    bool HasDisposed() const { return _hasDisposed; }

    void LateDispose() override {
        if (_hasDisposed)
            throw std::logic_error("Tried to dispose signal '" + Platform::TypeName<OpenSignal<T>>() + "' twice");
        _hasDisposed = true;
        _listener = nullptr;
    }

private:
    Listener _listener;
    bool _hasDisposed = false;
};

} // namespace Kestrel::Gui
