#pragma once

namespace Kestrel::Gui {

// Signals of the screen flow, declared once on the container's signal bus.
struct NavigationSignal {
    // Closes the top pop-up. Parameterless; any number of listeners.
    struct OnBack {};
};

} // namespace Kestrel::Gui
