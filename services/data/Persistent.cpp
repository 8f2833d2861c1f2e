#include "services/data/Persistent.h"

namespace Kestrel::Common {

Platform::Handle<Persistent> Persistent::_instance;

void Persistent::Start() {
    auto live = _instance.Lock();
    if (live && live.get() != this) {
        // Nothing may touch this object after it is gone.
        scene().DestroyImmediate(gameObject());
        return;
    }
    // Only a root object can outlive a scene load: lift a nested one to the root, keeping it in place.
    if (gameObject().Parent()) gameObject().SetParent(nullptr, true);
    scene().DontDestroyOnLoad(gameObject());
    _instance = Self<Persistent>();
}

void Persistent::OnDestroy() {
    if (_instance.Get() == this) _instance.Reset();
}

Platform::GameObject* Persistent::Owner() {
    auto live = _instance.Lock();
    return live ? &live->gameObject() : nullptr;
}

} // namespace Kestrel::Common
