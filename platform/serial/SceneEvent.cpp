#include "platform/serial/SceneEvent.h"

namespace Platform {

void SceneEvent::Invoke() const {
    auto calls = _calls; // a call may change the object that owns this event
    for (auto& c : calls)
        if (auto g = c.target.Lock()) c.invoke(*g);
    auto listeners = _listeners;
    for (auto& l : listeners) l();
}

} // namespace Platform
