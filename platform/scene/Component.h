#pragma once
#include <memory>
#include <string>
#include "platform/scene/Handle.h"

namespace Platform {

class Container;
class GameObject;
class Scene;
class Clock;

// Behaviour attached to a scene object. Lifecycle, driven by the scene:
//   Inject (when instantiated through the container) -> Awake (first time the object is active)
//   -> OnEnable -> Start (before its first Update) -> Update each frame -> OnDisable -> OnDestroy.
class Component : public Object, public std::enable_shared_from_this<Component> {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *_owner; }
    Scene& scene() const;
    const Clock& Time() const;
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    // The scene type name this component was registered under (for logs and messages).
    virtual std::string TypeLabel() const;

    template <class T>
    Handle<T> GetComponent() const;

    template <class T = Component>
    Handle<T> Self() {
        return Handle<T>(std::dynamic_pointer_cast<T>(shared_from_this()));
    }

    virtual void Inject(Container&) {}
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // A message sent to the object by name (SendMessage); unknown methods are ignored.
    virtual void OnMessage(const std::string& /*method*/, const std::string& /*arg*/) {}

private:
    friend class GameObject;
    friend class Scene;
    // OnEnable (noting it for the scene's start pass if it has not started) and OnDisable, each
    // guarded, with the flag that pairs them.
    void CallOnEnable();
    void CallOnDisable();
    GameObject* _owner = nullptr; // the owner outlives its components
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false; // OnEnable ran without a matching OnDisable
};

} // namespace Platform
