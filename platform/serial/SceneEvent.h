#pragma once
#include <functional>
#include <string>
#include <vector>
#include "platform/scene/GameObject.h"

namespace Platform {

// An authored list of calls ("when this happens, do these"): each call names a target object of
// the same file, an operation and its fixed arguments, e.g. Door.SetActive(false) or
// RoomScene.EndLevel() on the room root. Calls run in order; a call whose target was destroyed
// is skipped.
class SceneEvent {
public:
    struct Call {
        Handle<GameObject> target;
        std::string description;                    // "Door: RoomScene.EndLevel" for logs
        std::function<void(GameObject&)> invoke;    // resolves the component at call time
    };

    void Invoke() const;
    void AddCall(Call c) { _calls.push_back(std::move(c)); }
    // A call added from code (not authored); runs after the authored ones.
    void AddListener(std::function<void()> fn) { _listeners.push_back(std::move(fn)); }
    void RemoveAllListeners() { _listeners.clear(); }
    int CallCount() const { return static_cast<int>(_calls.size()); }
    const std::vector<Call>& Calls() const { return _calls; }

private:
    std::vector<Call> _calls;
    std::vector<std::function<void()>> _listeners;
};

} // namespace Platform
