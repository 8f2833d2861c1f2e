#include "objects/input/InputController.h"
#include <stdexcept>
#include "objects/Signals.h"
#include "objects/input/InputHelper.h"
#include "objects/input/InteractManager.h"
#include "platform/scene/Handle.h"

namespace Tessel {

InputController::InputController(std::shared_ptr<InputHelper> inputHelper,
                                 std::shared_ptr<InteractManager> interactManager, Platform::SignalBus& signals)
    : _inputHelper(std::move(inputHelper)), _interactManager(std::move(interactManager)), _signals(signals) {
    if (!_inputHelper || !_interactManager) throw std::invalid_argument("InputController needs its input and its dispatch");
}

void InputController::Initialize() {
    _onLocationSwapBegin = _signals.Subscribe<Signals::OnLocationSwapBegin>([this] { Clear(); });
}

void InputController::Dispose() { _onLocationSwapBegin.Disconnect(); }

void InputController::Tick() {
    if (auto target = DragTarget()) target->OnDragging(_inputHelper->MousePosition());
    if (!_inputHelper->Click(0)) return;
    _interactManager->Check(_inputHelper->CursorPosition2D());
}

void InputController::Drag(const std::shared_ptr<IOnDragging>& target) { _onDragging = target; }

void InputController::Release(const std::shared_ptr<IOnDragging>& target) {
    if (DragTarget() == target) _onDragging.reset();
}

std::shared_ptr<IOnDragging> InputController::DragTarget() const {
    auto p = _onDragging.lock();
    if (auto o = dynamic_cast<const Platform::Object*>(p.get()); o && o->IsDestroyed()) return nullptr;
    return p;
}

void InputController::Clear() { _interactManager->Clear(); }

} // namespace Tessel
