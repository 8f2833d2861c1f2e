#pragma once
#include <vector>
#include "platform/scene/Handle.h"
#include "shell/gui/Interfaces.h"

namespace Kestrel::Gui {

// Places several views under one parent, and takes one out again. Stateless.
class GuiBuilder {
public:
    // Attach(parent) on each part, in order; parts that are gone are skipped.
    void Build(Platform::GameObject& parent, const std::vector<Platform::Handle<IPrefab>>& components) const;
    void Decompose(IPrefab& component) const;
};

} // namespace Kestrel::Gui
