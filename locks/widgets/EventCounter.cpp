/*
 * Counts calls and runs the event on each one from the target onward: with a target of 3, calls 1
 * and 2 are silent while 3 and 4 both fire.
 */
#include "locks/widgets/EventCounter.h"
#include <limits>
#include "platform/serial/Registry.h"

namespace Vaultry::Widgets {

void EventCounter::IncrementCounter() {
    // Stopping at the largest int avoids signed overflow, which is undefined behaviour.
    if (_currentCount < std::numeric_limits<int>::max()) ++_currentCount;
    if (_currentCount >= _targetEventCount) _event.Invoke();
}

void EventCounter::RegisterType(Platform::ComponentRegistry& registry) {
    registry.Register<EventCounter>("EventCounter")
        .Field("_targetEventCount", &EventCounter::_targetEventCount)
        .Field("_event", &EventCounter::_event)
        .Op("IncrementCounter", &EventCounter::IncrementCounter)
        .Op("ResetCounter", &EventCounter::ResetCounter);
}

} // namespace Vaultry::Widgets
