#pragma once
#include <memory>
#include <vector>
#include "shell/gui/Interfaces.h"

namespace Kestrel::Gui {

// The opened controllers, last in first out. The bottom entry is never popped by Pop; the same
// controller may stand in the stack any number of times.
class NavigationStackNoRoot {
public:
    // Opens a window: hides the current top, then pushes and shows controller.
    void Push(std::shared_ptr<IUx> controller);
    // Opens a pop-up: the current top stops listening but stays visible.
    void PushOver(std::shared_ptr<IUx> controller);
    // Closes the top window and shows the one beneath; with fewer than two entries does nothing.
    void Pop();
    // Closes the top pop-up; the uncovered screen, never hidden, listens again. When the top was
    // opened as a window (the back key on a window), the uncovered screen is shown again instead.
    // With fewer than two entries it does nothing, so a stray back signal cannot empty the stack.
    void PopOver();

    int Count() const { return static_cast<int>(_stack.size()); }
    const std::shared_ptr<IUx>& Top() const { return _top; }
    // Entries from the bottom up.
    const std::vector<std::shared_ptr<IUx>>& Entries() const { return _stack; }

private:
    void PushStack(std::shared_ptr<IUx> controller);
    void PopStack();

    std::vector<std::shared_ptr<IUx>> _stack;
    std::shared_ptr<IUx> _top;
    std::vector<bool> _popUp; // per entry: opened as a pop-up (PushOver)
};

} // namespace Kestrel::Gui
