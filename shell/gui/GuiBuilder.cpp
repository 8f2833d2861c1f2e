/*
 * Leaves the placing to each part's own Attach and Detach, and keeps no record of what was placed.
 */
#include "shell/gui/GuiBuilder.h"

namespace Kestrel::Gui {

void GuiBuilder::Build(Platform::GameObject& parent, const std::vector<Platform::Handle<IPrefab>>& components) const {
    for (const auto& c : components)
        if (auto p = c.Lock()) p->Attach(parent);
}

void GuiBuilder::Decompose(IPrefab& component) const { component.Detach(); }

} // namespace Kestrel::Gui
