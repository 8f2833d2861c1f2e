#pragma once

namespace Platform {
class ComponentRegistry;
}

// The hints pop-up's view type, "Ui.Tips".
void RegisterHintsComponents(Platform::ComponentRegistry& registry);
