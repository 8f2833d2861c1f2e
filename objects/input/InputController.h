#pragma once
#include <memory>
#include "objects/input/IInteractable.h"
#include "platform/core/Event.h"
#include "platform/di/Container.h"

namespace Tessel {

class InputHelper;
class InteractManager;

// The room's per-frame input step: a new press of the primary button becomes a world point that the
// dispatch hands to one interactable. It is not a tickable service: the game screen calls Tick
// while a level runs, so covering the screen stops room input.
class InputController : public Platform::IInitializable, public Platform::IDisposable {
public:
    InputController(std::shared_ptr<InputHelper> inputHelper, std::shared_ptr<InteractManager> interactManager,
                    Platform::SignalBus& signals);

    // Clear runs on Signals::OnLocationSwapBegin between Initialize and Dispose.
    void Initialize() override;
    void Dispose() override;

    void Tick();

    // The drag target follows the pointer every Tick; it is held weakly.
    void Drag(const std::shared_ptr<IOnDragging>& target);
    void Release(const std::shared_ptr<IOnDragging>& target);
    std::shared_ptr<IOnDragging> DragTarget() const;

    void Clear();

private:
    std::shared_ptr<InputHelper> _inputHelper;
    std::shared_ptr<InteractManager> _interactManager;
    Platform::SignalBus& _signals;
    Platform::ScopedConnection _onLocationSwapBegin;
    std::weak_ptr<IOnDragging> _onDragging;
};

} // namespace Tessel
