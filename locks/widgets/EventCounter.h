#pragma once
#include "platform/scene/Component.h"
#include "platform/serial/SceneEvent.h"

namespace Platform {
class ComponentRegistry;
}

namespace Vaultry::Widgets {

// Turns repeated scene events into one action: once the count reaches the target, every further
// call runs the action again. Counts up until ResetCounter starts it again from 0 (a wrong answer
// that wipes the tally); a new room starts from 0.
class EventCounter : public Platform::Component {
public:
    void IncrementCounter();
    void ResetCounter() { _currentCount = 0; }

    int Count() const { return _currentCount; }
    int Target() const { return _targetEventCount; }
    void SetTarget(int target) { _targetEventCount = target; }
    Platform::SceneEvent& Event() { return _event; }

    // "EventCounter": "_targetEventCount", "_event"; operations "IncrementCounter", "ResetCounter".
    static void RegisterType(Platform::ComponentRegistry& registry);

private:
    int _targetEventCount = 0;
    Platform::SceneEvent _event;
    int _currentCount = 0;
};

} // namespace Vaultry::Widgets
