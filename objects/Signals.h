#pragma once
#include <memory>
#include <string>
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"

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
    // A room object refused the tap (the closed-door report was sent): the screen answers it.
    struct OnRefused {
        Platform::Handle<Platform::GameObject> Target;
    };
    // A plain object the room's designer marked was tapped: a light answer, with an optional
    // sound by resource path.
    struct OnPlainTap {
        Platform::Handle<Platform::GameObject> Target;
        std::string Sound;
        bool Highlight = true;
    };
};

} // namespace Tessel
