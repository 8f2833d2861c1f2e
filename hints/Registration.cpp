/*
 * Adds the Tips component type to the registry it is given.
 */
#include "hints/Registration.h"
#include "hints/tips/Tips.h"

void RegisterHintsComponents(Platform::ComponentRegistry& registry) { Vaultry::Ui::Tips::RegisterType(registry); }
