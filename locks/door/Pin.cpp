/*
 * Moves one pin between its heights, by tween when the service is available and by a jump
 * otherwise. _currentPosition is the source of the local y in both paths, and the caller's
 * callback runs once the pin is in place.
 */
#include "locks/door/Pin.h"
#include "locks/door/PinCode.h"
#include "platform/di/Container.h"
#include "platform/scene/GameObject.h"
#include "platform/serial/Registry.h"
#include "platform/tween/Tweens.h"

namespace Vaultry::Components {

using Gameplay::PinCode;

void Pin::ResetPosition() {
    _currentPosition = PinCode::Top;
    // A running slide is stopped first, or it would carry the pin away from the top again.
    if (auto tweens = _tweens.lock()) tweens->KillAll(gameObject());
    auto p = gameObject().LocalPosition();
    gameObject().SetLocalPosition({p.x, _currentPosition * PinCode::StepHeight, 0});
}

void Pin::ChangePosition(std::function<void()> setReady) {
    // The position changes before the slide, so the digit is already the new one when setReady
    // runs. Repeated taps give 1, 0, -1, 1, that is y 80, 0, -80, 80.
    _currentPosition = PinCode::Next(_currentPosition);
    auto p = gameObject().LocalPosition();
    const Platform::Vec3 to{p.x, _currentPosition * PinCode::StepHeight, 0};
    if (auto tweens = _tweens.lock()) {
        tweens->MoveLocalTo(gameObject().Self(), to, PinCode::MoveSeconds)
            .SetEase(Platform::Ease::InOutQuad)
            .OnComplete([setReady] {
                if (setReady) setReady();
            });
        return;
    }
    gameObject().SetLocalPosition(to);
    if (setReady) setReady();
}

void Pin::Start() { ResetPosition(); }

void Pin::Inject(Platform::Container& container) {
    if (auto tweens = container.TryResolve<Platform::Tweens>()) _tweens = tweens;
}

void Pin::RegisterType(Platform::ComponentRegistry& reg) {
    reg.Register<Pin>("Pin").Field("_currentPosition", &Pin::_currentPosition);
}

} // namespace Vaultry::Components
