#pragma once
#include <memory>
#include <utility>
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Scene.h"

namespace Kestrel::Common {

// Keeps its object alive across scene loads, one at a time: a second Persistent that starts while
// another is live destroys its own object at once. The live one's object carries components that
// must outlive a level (Add/Get/Remove reach them from anywhere).
class Persistent : public Platform::Component {
public:
    void Start() override;
    void OnDestroy() override;

    // The live instance; none before the first one starts and after it is destroyed.
    static Platform::Handle<Persistent> Instance() { return _instance; }

    // Adds a T to the instance's object; none when there is no live instance.
    template <class T, class... A>
    static Platform::Handle<T> Add(A&&... args) {
        auto owner = Owner();
        if (!owner) return {};
        return Platform::Handle<T>(owner->AddComponent<T>(std::forward<A>(args)...));
    }
    // The instance object's T; none when there is no instance or no such component.
    template <class T>
    static Platform::Handle<T> Get() {
        auto owner = Owner();
        return owner ? owner->GetComponent<T>() : Platform::Handle<T>();
    }
    // Destroys the instance object's T; false when there is none. The scene completes the destruction
    // at the end of the frame (it has no immediate destruction of a single component).
    template <class T>
    static bool Remove() {
        auto owner = Owner();
        if (!owner) return false;
        auto component = owner->GetComponent<T>().Lock();
        if (!component) return false;
        owner->scene().Destroy(*component);
        return true;
    }

private:
    static Platform::GameObject* Owner();
    static Platform::Handle<Persistent> _instance;
};

} // namespace Kestrel::Common
