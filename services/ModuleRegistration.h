#pragma once
#include "platform/serial/Registry.h"

// The scene components of the shared library's network modules, for authored views: native banner,
// promotion manager and slots, the currency label.
void RegisterModuleComponents(Platform::ComponentRegistry& registry);
