#include "shell/gui/NavigationStackNoRoot.h"
#include <stdexcept>

namespace Kestrel::Gui {

void NavigationStackNoRoot::Push(std::shared_ptr<IUx> controller) {
    if (!controller) throw std::invalid_argument("Cannot push a null controller");
    if (_top) _top->Hide();
    PushStack(std::move(controller));
}

void NavigationStackNoRoot::PushOver(std::shared_ptr<IUx> controller) {
    if (!controller) throw std::invalid_argument("Cannot push a null controller");
    if (_top) _top->Unlisten();
    PushStack(std::move(controller));
}

void NavigationStackNoRoot::Pop() {
    if (_stack.size() < 2) return;
    PopStack();
    _top->Show();
}

void NavigationStackNoRoot::PopOver() {
    if (_stack.size() < 2) return;
    PopStack();
    _top->Listen();
}

void NavigationStackNoRoot::PushStack(std::shared_ptr<IUx> controller) {
    _stack.push_back(controller);
    _top = controller;
    controller->Show();
}

void NavigationStackNoRoot::PopStack() {
    auto popped = _stack.back();
    _stack.pop_back();
    popped->Hide();
    _top = _stack.empty() ? nullptr : _stack.back();
}

} // namespace Kestrel::Gui
