/*
 * Drags an object with the pointer and tests on release how far it went. Update handles press,
 * move and release in that order, so the test sees the final position even when all three fall in
 * one frame. Start has to record the anchor before distances mean anything. _pressed follows the
 * pointer, while _active permits movement.
 */
#include "locks/widgets/SliderInput.h"
#include <algorithm>
#include "objects/input/InputHelper.h"
#include "platform/di/Container.h"
#include "platform/scene/GameObject.h"
#include "platform/serial/Registry.h"

namespace Vaultry::Widgets {

void SliderInput::Start() { _anchorPosition = gameObject().LocalPosition(); }

void SliderInput::Inject(Platform::Container& container) {
    if (auto helper = container.TryResolve<Tessel::InputHelper>()) _inputHelper = helper;
}

float SliderInput::TriggerDistance() const {
    auto box = _constrain.Lock();
    float diagonal = box ? box->Size().Length() : 0.0f;
    // A 3 by 4 box has diagonal 5, so a trigger value of 0.5 asks for more than 2.5; with no box
    // the threshold is 0 and any shift counts.
    return diagonal * _triggerValue;
}

float SliderInput::DistanceFromAnchor() const { return (gameObject().LocalPosition() - _anchorPosition).Length(); }

void SliderInput::Update() {
    if (!_inputHelper) return;
    const Tessel::InputHelper& input = *_inputHelper;
    auto& self = gameObject();

    if (input.Click(0)) {
        Platform::Vec3 touch = input.CursorPosition();
        auto own = self.GetComponent<Platform::Collider2D>();
        if (own && own->OverlapPoint(touch.XY())) {
            // Keeps the grabbed point under the pointer: an object at x 5 taken at 4.8 gets offset
            // 0.2, so a pointer at 6 puts it at 6.2.
            _offset = self.Position() - touch;
            _pressed = true;
        }
    }
    if (_pressed && _active) {
        Platform::Vec3 p = input.CursorPosition() + _offset;
        // The box as it lies in the world (its offset, and the transforms above it, included).
        if (auto box = _constrain.Lock()) {
            Platform::Bounds2D b = box->Bounds();
            // This limits the object's position, not its edges, so its shape may overhang the box.
            p.x = std::clamp(p.x, b.min.x, b.max.x);
            p.y = std::clamp(p.y, b.min.y, b.max.y);
        }
        self.SetPosition(p);
    }
    if (input.Released(0) && _pressed) {
        CheckTrigger();
        _pressed = false;
    }
}

void SliderInput::CheckTrigger() {
    if (DistanceFromAnchor() > TriggerDistance() && !_triggered) {
        _event.Invoke();
        // Set after the event, so an action that calls SetActive(true) doesn't leave the object
        // draggable.
        _active = false;
        _triggered = true;
    }
}

void SliderInput::RegisterType(Platform::ComponentRegistry& registry) {
    registry.Register<SliderInput>("SliderInput")
        .Field("_constrain", &SliderInput::_constrain)
        .Field("_triggerValue", &SliderInput::_triggerValue)
        .Field("_active", &SliderInput::_active)
        .Field("_event", &SliderInput::_event)
        .Op("SetActive", &SliderInput::SetActive)
        .Op("CheckTrigger", &SliderInput::CheckTrigger);
}

} // namespace Vaultry::Widgets
