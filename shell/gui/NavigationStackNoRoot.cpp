/*
 * Keeps the open controllers and, in a parallel vector, whether each was opened as a pop-up, and
 * tells controllers to show, hide or listen as they are covered and uncovered. The two vectors
 * must grow and shrink together, since PopOver reads the last flag to decide how to uncover the
 * screen beneath.
 */
#include "shell/gui/NavigationStackNoRoot.h"
#include <stdexcept>

namespace Kestrel::Gui {

void NavigationStackNoRoot::Push(std::shared_ptr<IUx> controller) {
    if (!controller) throw std::invalid_argument("Cannot push a null controller");
    if (_top) _top->Hide();
    PushStack(std::move(controller));
    _popUp.push_back(false);
}

void NavigationStackNoRoot::PushOver(std::shared_ptr<IUx> controller) {
    if (!controller) throw std::invalid_argument("Cannot push a null controller");
    if (_top) _top->Unlisten();
    PushStack(std::move(controller));
    _popUp.push_back(true);
}

void NavigationStackNoRoot::Pop() {
    // Two entries or more guarantee that PopStack leaves a non-null _top for the Show below.
    if (_stack.size() < 2) return;
    PopStack();
    _top->Show();
}

void NavigationStackNoRoot::PopOver() {
    if (_stack.size() < 2) return;
    const bool popUp = _popUp.back();
    PopStack();
    // A window hid the screen beneath it: that screen is shown again, not left listening unseen.
    if (popUp) _top->Listen();
    else _top->Show();
}

void NavigationStackNoRoot::PushStack(std::shared_ptr<IUx> controller) {
    _stack.push_back(controller);
    _top = controller;
    controller->Show();
}

void NavigationStackNoRoot::PopStack() {
    // This copy keeps the controller alive for Hide after the vector has dropped its reference.
    auto popped = _stack.back();
    _stack.pop_back();
    _popUp.pop_back();
    popped->Hide();
    _top = _stack.empty() ? nullptr : _stack.back();
}

} // namespace Kestrel::Gui
