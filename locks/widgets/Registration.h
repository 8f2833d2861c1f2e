#pragma once

namespace Platform {
class ComponentRegistry;
}

// Registers the input widgets for scene files: "Widgets.Button" (abstract), "PushButton",
// "RoundButton", "ToggleButton", "EventCounter", "SliderInput", "FallingObject".
void RegisterWidgetComponents(Platform::ComponentRegistry& registry);
