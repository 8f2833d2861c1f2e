#pragma once
#include "platform/core/Math.h"

namespace Platform {
class Camera;
class GameObject;
class Input;
} // namespace Platform

namespace Tessel {

// Pointer queries over the engine's input and the room's main camera. Holds no state of its own;
// the input and the camera belong to the engine and outlive every service.
class InputHelper {
public:
    InputHelper(Platform::Input& input, Platform::Camera& camera) : _input(input), _camera(camera) {}

    // The pointer in screen pixels (y up).
    Platform::Vec2 MousePosition() const;
    // Pressed this frame / held / released this frame.
    bool Click(int button) const;
    bool Pressed(int button) const;
    bool Released(int button) const;
    // The world point under the pointer at the camera's depth, and its x and y.
    Platform::Vec3 CursorPosition() const;
    Platform::Vec2 CursorPosition2D() const;
    // A world point on the screen (x, y).
    Platform::Vec2 ScreenPosition(Platform::Vec3 worldPoint) const;
    // (0, 0, object z - camera z): the depth of an object in front of the camera.
    Platform::Vec3 Z(const Platform::GameObject& transform) const;
    // The world point under the pointer (or under a given screen point) at the object's depth.
    Platform::Vec3 Position(const Platform::GameObject& transform) const;
    Platform::Vec3 Position(const Platform::GameObject& transform, Platform::Vec2 pointer) const;
    // The pointer lies within radius (world units, 3D distance) of the object.
    bool InRadius(const Platform::GameObject& transform, float radius) const;
    bool IsGame() const { return true; }

    // Fingers on the screen this frame (a finger lifted this frame no longer counts).
    int TouchesDown() const;

    Platform::Input& Input() const { return _input; }
    Platform::Camera& Camera() const { return _camera; }

private:
    Platform::Input& _input;
    Platform::Camera& _camera;
};

} // namespace Tessel
