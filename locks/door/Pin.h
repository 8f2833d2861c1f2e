#pragma once
#include <functional>
#include <memory>
#include "platform/scene/Component.h"

namespace Platform {
class ComponentRegistry;
class Tweens;
} // namespace Platform

namespace Vaultry::Components {

// A pin of the door lock's cylinder: it stands at one of three heights (local y 80, 0 or -80; its
// x is left as placed) and slides one step down in half a second. Its object also carries the
// button the view binds. It starts at the top.
class Pin : public Platform::Component {
public:
    // At the top at once.
    void ResetPosition();
    // One step down (bottom -> top); setReady follows the arrival.
    void ChangePosition(std::function<void()> setReady);
    // The pin's digit: 2 at the top, 1 in the middle, 0 at the bottom.
    int Position() const { return _currentPosition + 1; }

    void Start() override;
    void Inject(Platform::Container& container) override;
    void SetTweens(std::shared_ptr<Platform::Tweens> tweens) { _tweens = tweens; }
    std::string TypeLabel() const override { return "Pin"; }
    // "Pin": "_currentPosition".
    static void RegisterType(Platform::ComponentRegistry& registry);

    int _currentPosition = 1;

private:
    std::weak_ptr<Platform::Tweens> _tweens;
};

} // namespace Vaultry::Components
