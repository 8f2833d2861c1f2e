#pragma once
#include <memory>
#include "platform/core/Math.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/scene/Component.h"
#include "platform/serial/SceneEvent.h"

namespace Platform {
class ComponentRegistry;
}

namespace Tessel {
class InputHelper;
}

namespace Vaultry::Widgets {

// A room object the player drags inside a box. A press on the object's own collider starts the
// drag; the object follows the pointer, kept inside the box; on release, if it was moved from
// where it started by more than a fraction of the box's diagonal, the action runs once and the
// object stays where it is for good.
class SliderInput : public Platform::Component {
public:
    // Allows or stops dragging.
    void SetActive(bool state) { _active = state; }
    // At release: runs the action when the object is far enough from its anchor.
    virtual void CheckTrigger();

    // Records where the drag distance is measured from: the local position at start.
    void Start() override;
    void Update() override;
    // Takes the pointer service (Tessel::InputHelper); without it the object never moves.
    void Inject(Platform::Container& container) override;

    bool Pressed() const { return _pressed; }
    bool Active() const { return _active; }
    bool Triggered() const { return _triggered; }
    Platform::Vec3 AnchorPosition() const { return _anchorPosition; }
    // The distance from the anchor that must be exceeded: the box's diagonal times the trigger value.
    float TriggerDistance() const;
    Platform::SceneEvent& Event() { return _event; }
    void SetConstrain(Platform::Handle<Platform::BoxCollider2D> box) { _constrain = std::move(box); }
    void SetTriggerValue(float fraction) { _triggerValue = fraction; }
    void SetInputHelper(std::shared_ptr<Tessel::InputHelper> helper) { _inputHelper = std::move(helper); }

    // "SliderInput": "_constrain", "_triggerValue", "_active", "_event"; operations "SetActive",
    // "CheckTrigger".
    static void RegisterType(Platform::ComponentRegistry& registry);

protected:
    // Distance of the local position from the anchor.
    float DistanceFromAnchor() const;

    Platform::Handle<Platform::BoxCollider2D> _constrain;
    Platform::Vec3 _anchorPosition;
    Platform::Vec3 _offset;
    bool _pressed = false;
    bool _active = true;
    bool _triggered = false;
    float _triggerValue = 0;
    Platform::SceneEvent _event;
    std::shared_ptr<Tessel::InputHelper> _inputHelper;
};

} // namespace Vaultry::Widgets
