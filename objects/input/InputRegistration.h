#pragma once

namespace Platform {
class Camera;
class ComponentRegistry;
class Container;
class Input;
} // namespace Platform

namespace Tessel {

// Scene types of touch input: "AbstractInteractable" (abstract), "TouchArea", "UiTouchArea".
// The value types ("AbstractValue") must already be registered.
void RegisterInputComponents(Platform::ComponentRegistry& registry);

// Binds the dispatch, the pointer service and the input controller, in that order, each a single
// instance. The controller is not tickable: the game screen calls InputController::Tick.
void BindInput(Platform::Container& container, Platform::Input& input, Platform::Camera& camera);

} // namespace Tessel
