#pragma once

namespace Platform {
class ComponentRegistry;
}

// Registers the shell's scene component types (window framework, audio, start-up) with their
// fields and callable operations, so rooms and views can use them.
void RegisterShellComponents(Platform::ComponentRegistry& registry);
