#pragma once
#include <memory>

namespace Tessel {

class IValue;
class IInteractable;

// Room-object signals. Payloads are weak: a room object may be destroyed while a signal about it
// is still around, and then reads as none.
struct Signals {
    struct RegisterValue {
        std::weak_ptr<IValue> Value;
    };
    struct SaveValue {
        std::weak_ptr<IValue> Value;
    };
    struct LoadValue {
        std::weak_ptr<IValue> Value;
    };
    struct RegisterInteractable {
        std::weak_ptr<IInteractable> Interactable;
        int Priority = 0;
    };
    // The room is about to be replaced: registered interactables are dropped.
    struct OnLocationSwapBegin {};
};

} // namespace Tessel
