#include "objects/input/TouchArea.h"
#include <algorithm>
#include "objects/input/InputHelper.h"
#include "platform/di/Container.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/serial/Registry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRoot.h"

namespace Ui {

using Platform::Vec2;
using Platform::Vec3;

namespace {
float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
template <class T>
using SetColliderOp = void (T::*)(Platform::Handle<Platform::Collider2D>);
} // namespace

void TouchGesture::Inject(Platform::Container& container) {
    _inputHelper = container.TryResolve<Tessel::InputHelper>();
}

void TouchGesture::Start() {
    _region = GetComponent<Platform::Collider2D>();
    _rectTransform = GetComponent<Platform::RectTransform>();
    _eventSystem = gameObject().GetComponentInParent<Platform::UiRoot>();
    if (!_eventSystem) _eventSystem = scene().FindObjectOfType<Platform::UiRoot>();
}

void TouchGesture::OnPointerDown(const Platform::PointerEvent& e) {
    _mouseDown = true;
    _touch = Vec3(e.position.x, e.position.y, 0);
}

void TouchGesture::OnPointerUp(const Platform::PointerEvent&) { _mouseDown = false; }

bool TouchGesture::Hit() {
    auto region = _region.Lock();
    if (!region) return _mouseDown;
    auto eventSystem = _eventSystem.Lock();
    if (!eventSystem || !_inputHelper) return false;
    auto hits = eventSystem->RaycastAll(_inputHelper->MousePosition());
    if (hits.empty()) return false;
    auto top = hits.front().Lock();
    if (!top || top->Name() != "Touch") return false;
    // The room camera looks straight down the z axis: its ray through the pointer meets first the
    // collider nearest to it that contains the pointer's world point.
    Vec2 world = _inputHelper->CursorPosition2D();
    auto hit = Platform::Physics2D::OverlapPoint(scene(), world);
    if (!hit || &hit->gameObject() != &region->gameObject()) return false;
    _touch = Vec3(world.x, world.y, region->gameObject().Position().z);
    return true;
}

Vec2 TouchGesture::LocalPointer() const {
    Vec2 pointer = _inputHelper->MousePosition();
    auto eventSystem = _eventSystem.Lock();
    if (eventSystem && _rectTransform) return eventSystem->FromUiSpace(gameObject(), eventSystem->ScreenToReference(pointer));
    return gameObject().InverseTransformPoint(_inputHelper->Position(gameObject(), pointer).XY());
}

void TouchGesture::Update() {
    if (!_inputHelper) return;
    const auto& input = *_inputHelper;
    const bool deltas = SendsDeltas();
    const bool pressed = input.Click(0), held = input.Pressed(0), released = input.Released(0);
    const Vec2 pointer = input.MousePosition();

    bool hit = false;
    Vec2 local;
    if (pressed || held || released) {
        hit = Hit();
        if (!deltas) local = LocalPointer();
    } else {
        _mouseDown = false;
    }

    const int touches = input.TouchesDown();
    if (_doubleTouch && touches > 0) return;
    _doubleTouch = touches > 1;
    _hits = (_hits || hit) && touches < 2;

    if (hit && pressed) {
        // Drag distances are measured in the space the callbacks get: pixels, or local units.
        _previous = deltas ? Vec3(pointer.x, pointer.y, 0) : Vec3(local.x, local.y, 0);
        _drag = false;
        _distance = 0;
        if (OnPress) OnPress(deltas ? _touch.XY() : local);
    }
    if (hit && held) {
        float d = Distance(_previous.XY(), deltas ? pointer : local);
        _distance = std::max(_distance, d);
        if (_distance > _dragDistance) {
            _drag = touches < 2;
            _hits = false;
        }
        if (_drag && touches <= 1 && OnDrag) {
            OnDrag(deltas ? pointer - _previous.XY() : local);
            _previous = deltas ? Vec3(pointer.x, pointer.y, 0) : Vec3(local.x, local.y, 0);
        }
    }
    if (released) {
        if (OnRelease) OnRelease(_touch.XY());
        if (_hits && !_drag && OnClick) OnClick(_touch.XY());
        _hits = false;
        _mouseDown = false;
    }
}

void UiTouchArea::ResetDragging() {
    _drag = false;
    _mouseDown = false;
    _doubleTouch = false;
}

void TouchArea::RegisterType(Platform::ComponentRegistry& registry) {
    registry.Register<TouchArea>("TouchArea")
        .Field("_dragDistance", static_cast<float TouchArea::*>(&TouchArea::_dragDistance))
        .Field("SendDelta", &TouchArea::SendDelta)
        .Op("SetCollider", static_cast<SetColliderOp<TouchArea>>(&TouchArea::SetCollider));
}

void UiTouchArea::RegisterType(Platform::ComponentRegistry& registry) {
    registry.Register<UiTouchArea>("UiTouchArea")
        .Field("_dragDistance", static_cast<float UiTouchArea::*>(&UiTouchArea::_dragDistance))
        .Field("_sendDelta", &UiTouchArea::_sendDelta)
        .Op("SetCollider", static_cast<SetColliderOp<UiTouchArea>>(&UiTouchArea::SetCollider))
        .Op("ResetDragging", &UiTouchArea::ResetDragging);
}

} // namespace Ui
