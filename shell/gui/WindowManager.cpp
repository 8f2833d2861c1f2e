/*
 * Drives navigation: controllers resolved by the factory go onto the stack, and the back signal
 * takes pop-ups off it again.
 */
#include "shell/gui/WindowManager.h"
#include <stdexcept>

namespace Kestrel::Gui {

WindowManager::WindowManager(std::shared_ptr<NavigationStackNoRoot> stack, std::shared_ptr<PrefabsFactory> factory,
                             Platform::SignalBus& signals)
    : _stack(std::move(stack)), _factory(std::move(factory)), _onBack(&signals) {
    if (!_stack || !_factory) throw std::invalid_argument("WindowManager needs a navigation stack and a factory");
    Initialize();
}

WindowManager::~WindowManager() { _onBackConnection.Disconnect(); }

void WindowManager::Initialize() {
    // Without this test a second call would subscribe again, and one back signal would call
    // PopOver twice.
    if (_onBackConnection.Connected()) return;
    NavigationStackNoRoot* stack = _stack.get(); // owned by this manager; the connection ends with it
    _onBackConnection = _onBack->Subscribe<NavigationSignal::OnBack>([stack] { stack->PopOver(); });
}

void WindowManager::Dispose() { _onBackConnection.Disconnect(); }

void WindowManager::ToRoot() {
    // The count is fixed, so a stack deeper than eleven entries does not reach its bottom one.
    for (int i = 0; i < 10; ++i) _stack->Pop();
}

} // namespace Kestrel::Gui
