/*
 * Passes one registry to the RegisterType of each of the four effect components, so a new effect
 * needs its include and its call here.
 */
#include "rooms/effects/Registration.h"
#include "rooms/effects/HandheldLamp.h"
#include "rooms/effects/QuestColor.h"
#include "rooms/effects/QuestMove.h"
#include "rooms/effects/Screamer.h"

void RegisterEffectComponents(Platform::ComponentRegistry& registry) {
    Vaultry::Gameplay::HandheldLamp::RegisterType(registry);
    Vaultry::Components::Screamer::RegisterType(registry);
    Vaultry::Components::QuestMove::RegisterType(registry);
    Vaultry::Components::QuestColor::RegisterType(registry);
}
