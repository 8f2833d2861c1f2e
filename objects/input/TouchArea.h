#pragma once
#include <functional>
#include <memory>
#include "platform/core/Math.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/scene/Component.h"
#include "platform/ui/Clickable.h"

namespace Platform {
class ComponentRegistry;
class RectTransform;
class UiRoot;
} // namespace Platform

namespace Tessel {
class InputHelper;
}

namespace Ui {

// Recognises press, drag, release and click on one region, from the primary pointer button.
// Without a region the region is the widget itself (the UI root's pointer-down on this object);
// with one, the top-most widget under the pointer must be named "Touch" and the region's collider
// must be the first one under the pointer. A click is a press and release with no second finger
// and a pointer that never moved farther than the drag distance; a second finger cancels the click
// and suspends the gesture until every finger is lifted.
class TouchGesture : public Platform::Component, public Platform::IPointerHandler {
public:
    using Callback = std::function<void(Platform::Vec2)>;
    Callback OnPress;
    Callback OnDrag;
    Callback OnRelease;
    Callback OnClick;

    void SetCollider(Platform::Handle<Platform::Collider2D> collider) { _region = std::move(collider); }
    bool Hit();

    void OnPointerDown(const Platform::PointerEvent& e) override;
    void OnPointerUp(const Platform::PointerEvent& e) override;

    void Inject(Platform::Container& container) override;
    void Start() override;
    void Update() override;

    // Gesture state, readable for tests and tools.
    bool Dragging() const { return _drag; }
    bool MouseDown() const { return _mouseDown; }
    Platform::Vec3 TouchPoint() const { return _touch; }

protected:
    // True: OnPress gets the touch point and OnDrag pointer deltas in pixels; false: both get the
    // pointer's point local to the object.
    virtual bool SendsDeltas() const = 0;
    Platform::Vec2 LocalPointer() const;

    float _dragDistance = 12;
    bool _drag = false;
    bool _hits = false;
    bool _mouseDown = false;
    float _distance = 0;
    Platform::Vec3 _touch;
    Platform::Vec3 _previous;
    Platform::Handle<Platform::Collider2D> _region;
    Platform::Handle<Platform::UiRoot> _eventSystem;
    Platform::Handle<Platform::RectTransform> _rectTransform;
    bool _doubleTouch = false;
    std::shared_ptr<Tessel::InputHelper> _inputHelper;
};

// Scene fields: "_dragDistance", "SendDelta"; operation "SetCollider".
class TouchArea : public TouchGesture {
public:
    bool SendDelta = true;

    static void RegisterType(Platform::ComponentRegistry& registry);

protected:
    bool SendsDeltas() const override { return SendDelta; }
};

// Scene fields: "_dragDistance", "_sendDelta"; operations "SetCollider", "ResetDragging".
class UiTouchArea : public TouchGesture {
public:
    // Forgets the gesture in progress.
    void ResetDragging();

    static void RegisterType(Platform::ComponentRegistry& registry);

protected:
    bool SendsDeltas() const override { return _sendDelta; }

private:
    bool _sendDelta = true;
};

} // namespace Ui
