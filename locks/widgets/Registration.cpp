/*
 * Passes one registry to each widget's RegisterType in turn, so that scene files can name the
 * widgets.
 */
#include "locks/widgets/Registration.h"
#include "locks/widgets/Button.h"
#include "locks/widgets/EventCounter.h"
#include "locks/widgets/FallingObject.h"
#include "locks/widgets/PushButton.h"
#include "locks/widgets/RoundButton.h"
#include "locks/widgets/SliderInput.h"
#include "locks/widgets/ToggleButton.h"

void RegisterWidgetComponents(Platform::ComponentRegistry& registry) {
    using namespace Vaultry::Widgets;
    // Button goes ahead of the push and round buttons, and SliderInput ahead of FallingObject,
    // because those name them as bases.
    Button::RegisterType(registry);
    PushButton::RegisterType(registry);
    RoundButton::RegisterType(registry);
    ToggleButton::RegisterType(registry);
    EventCounter::RegisterType(registry);
    SliderInput::RegisterType(registry);
    FallingObject::RegisterType(registry);
}
