/*
 * Turns a click into a state and shows it by fading the first child. The handler calls the bound
 * function and passes its answer to SetState, and FadeChild takes the mark's alpha to the inverse
 * of that state. OnEnable picks what is faded, so it has to run before a change can show.
 */
#include "locks/widgets/ToggleButton.h"
#include "platform/di/Container.h"
#include "platform/serial/Registry.h"

namespace Vaultry::Widgets {

void ToggleButton::Listen(std::function<bool()> toggle) {
    _toggle = std::move(toggle);
    // Held weakly, so a click after the widget has gone does nothing.
    std::weak_ptr<Component> weak = weak_from_this();
    SetOnClick([weak] {
        auto self = std::static_pointer_cast<ToggleButton>(weak.lock());
        if (!self || !self->_toggle) return;
        if (auto it = self->_it.Lock()) it->SetLocalScale({1, 1, 1});
        auto toggle = self->_toggle; // the function may listen anew
        self->SetState(toggle());
    });
}

// The bound function stays in _toggle; only the click stops reaching it.
void ToggleButton::Unlisten() { ClearOnClick(); }

void ToggleButton::SetState(bool value) {
    _state = value;
    FadeChild(value ? 0.0f : 1.0f);
}

void ToggleButton::On() { FadeChild(0); }
void ToggleButton::Off() { FadeChild(1); }

void ToggleButton::FadeChild(float alpha) {
    auto tweens = _tweens.lock();
    if (tweens) tweens->Kill(_fade); // the newest state wins
    if (auto group = _childGroup.Lock()) {
        if (tweens) _fade = tweens->FadeTo(_childGroup, alpha, kFadeSeconds);
        else group->SetAlpha(alpha);
    } else if (auto graphic = _child.Lock()) {
        if (tweens) {
            _fade = tweens->FadeTo(_child, alpha, kFadeSeconds);
        } else {
            // The colour is read back first so that only its alpha changes.
            Platform::Color c = graphic->GetColor();
            c.a = alpha;
            graphic->SetColor(c);
        }
    }
}

void ToggleButton::OnEnable() {
    _it = gameObject().Self();
    // Both handles are emptied first, so a child removed or replaced since the last enable is not
    // faded.
    _childGroup = {};
    _child = {};
    const auto& children = gameObject().Children();
    if (children.empty()) return;
    _childGroup = children.front()->GetComponent<Platform::UiGroup>();
    // A group takes precedence; the graphic is looked up only when there is none.
    if (!_childGroup) _child = children.front()->GetComponent<Platform::UiGraphic>();
}

void ToggleButton::Inject(Platform::Container& container) {
    if (auto tweens = container.TryResolve<Platform::Tweens>()) _tweens = tweens;
}

void ToggleButton::RegisterType(Platform::ComponentRegistry& registry) {
    registry.Register<ToggleButton>("ToggleButton")
        .Field("_state", &ToggleButton::_state)
        .Op("SetState", &ToggleButton::SetState)
        .Op("On", &ToggleButton::On)
        .Op("Off", &ToggleButton::Off)
        .Op("Unlisten", &ToggleButton::Unlisten);
}

} // namespace Vaultry::Widgets
