#pragma once
#include <memory>
#include <vector>
#include "objects/input/IInteractable.h"
#include "platform/core/Event.h"
#include "platform/di/Container.h"

namespace Tessel {

// Picks the one registered interactable a press goes to: the highest priority among those under
// the point, the first registered on a tie. Entries are weak: a room that is destroyed leaves no
// dangling entry behind, and entries whose objects are gone are dropped as they are met.
class InteractManager : public Platform::IInitializable, public Platform::IDisposable {
public:
    // Priorities at or below this never receive a tap.
    static constexpr int kNoPriority = -100000;

    explicit InteractManager(Platform::SignalBus& signals) : _signals(signals) {}

    // Listens to Signals::RegisterInteractable.
    void Initialize() override;
    void Dispose() override;

    // Appends the object with its priority unless it is already listed.
    void Register(const std::shared_ptr<IInteractable>& interactable, int priority);
    // The dispatch; true when an object was interacted with.
    bool Check(Platform::Vec2 point);
    // The object the dispatch at this point would interact with, without interacting.
    std::shared_ptr<IInteractable> Pick(Platform::Vec2 point) const;
    // The objects a tap could reach now (as TappableShapes), in registration order.
    std::vector<std::shared_ptr<IInteractable>> Tappable() const;
    void Clear();

    // Entries held. One whose object is gone is dropped at the next registration or dispatch.
    int Count() const { return static_cast<int>(_entries.size()); }
    bool IsRegistered(const IInteractable& interactable) const;
    // The hit shapes a tap could reach now, in registration order: registered objects whose
    // priority can receive taps and whose collider is live (active object, enabled collider).
    std::vector<Platform::Handle<Platform::Collider2D>> TappableShapes() const;

private:
    struct Entry {
        std::weak_ptr<IInteractable> interactable;
        int priority = 0;
    };
    static std::shared_ptr<IInteractable> Live(const Entry& e);
    void DropGone();

    Platform::SignalBus& _signals;
    Platform::ScopedConnection _registerInteractable;
    // _interactables and _priorities of one registration, kept together.
    std::vector<Entry> _entries;
};

} // namespace Tessel
