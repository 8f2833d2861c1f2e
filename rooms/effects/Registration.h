#pragma once

namespace Platform {
class ComponentRegistry;
}

// Registers the room effects with their fields and operations: "HandheldLamp", "Screamer",
// "QuestMove", "QuestColor".
void RegisterEffectComponents(Platform::ComponentRegistry& registry);
