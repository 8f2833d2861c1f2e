#include "objects/input/InputHelper.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

namespace Tessel {

using Platform::Vec2;
using Platform::Vec3;

Vec2 InputHelper::MousePosition() const { return _input.MousePosition(); }
bool InputHelper::Click(int button) const { return _input.GetMouseButtonDown(button); }
bool InputHelper::Pressed(int button) const { return _input.GetMouseButton(button); }
bool InputHelper::Released(int button) const { return _input.GetMouseButtonUp(button); }

Vec3 InputHelper::CursorPosition() const { return _camera.ScreenToWorld(Vec3(MousePosition())); }
Vec2 InputHelper::CursorPosition2D() const { return CursorPosition().XY(); }

Vec2 InputHelper::ScreenPosition(Vec3 worldPoint) const { return _camera.WorldToScreen(worldPoint).XY(); }

Vec3 InputHelper::Z(const Platform::GameObject& transform) const {
    return {0, 0, transform.Position().z - _camera.Position().z};
}

Vec3 InputHelper::Position(const Platform::GameObject& transform) const {
    return Position(transform, MousePosition());
}

Vec3 InputHelper::Position(const Platform::GameObject& transform, Vec2 pointer) const {
    return _camera.ScreenToWorld(Vec3(pointer) + Z(transform));
}

bool InputHelper::InRadius(const Platform::GameObject& transform, float radius) const {
    return (Position(transform) - transform.Position()).Length() < radius;
}

int InputHelper::TouchesDown() const {
    int n = 0;
    for (const auto& t : _input.Touches())
        if (t.phase != Platform::TouchPhase::Ended && t.phase != Platform::TouchPhase::Canceled) ++n;
    return n;
}

} // namespace Tessel
