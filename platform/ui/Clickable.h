#pragma once
#include <functional>
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace Platform {

struct PointerEvent {
    Vec2 position;      // screen pixels, y up
    Vec2 pressPosition; // where the press began
};

// A component that takes the pointer. The UI root sends a press to the nearest handler on or
// above the top-most widget under the pointer, the release to that same handler, and a click
// when the release also lands on it.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
};

// A control with one click handler: binding a handler replaces the previous one. A click is a
// press and a release inside the same widget while it is active and interactable.
class Clickable : public Component, public IPointerHandler {
public:
    void SetOnClick(std::function<void()> handler) { _onClick = std::move(handler); }
    void ClearOnClick() { _onClick = nullptr; }
    bool HasOnClick() const { return static_cast<bool>(_onClick); }

    // A control that is not interactable keeps taking the pointer but ignores clicks.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool v) { _interactable = v; }
    // Held down by the pointer right now.
    bool IsPressed() const { return _pressed; }

    // Runs the handler as a click would (scripts, keyboard shortcuts).
    void Click();

    void OnPointerDown(const PointerEvent&) override { _pressed = true; }
    void OnPointerUp(const PointerEvent&) override { _pressed = false; }
    void OnPointerClick(const PointerEvent&) override { Click(); }
    void OnDisable() override { _pressed = false; }

    bool _interactable = true;

private:
    std::function<void()> _onClick;
    bool _pressed = false;
};

} // namespace Platform
