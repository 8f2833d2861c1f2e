#pragma once
#include <functional>
#include <memory>
#include "platform/scene/Component.h"
#include "platform/tween/Tweens.h"

namespace Platform {
class ComponentRegistry;
} // namespace Platform

namespace Vaultry::Components {

// A tile of the sliding-tile lock. Its object carries the button; the tile slides to a square of
// the board (156 local units apart, rows going down) in half a second.
class ButtonBarleyBreak : public Platform::Component {
public:
    int GetNumber() const { return _number; }
    // Binds the tile's click to callback with i; unbinds it.
    void Listen(std::function<void(int)> callback, int i);
    void Unlisten();
    // Slides to square number, unless it stands there already.
    void SetPosition(int number);
    // Sliding right now.
    bool Moving() const;
    // Where square number lies in the board's local space.
    static Platform::Vec3 SquarePosition(int number);

    void Inject(Platform::Container& container) override;
    void SetTweens(std::shared_ptr<Platform::Tweens> tweens) { _tweens = tweens; }
    std::string TypeLabel() const override { return "ButtonBarleyBreak"; }
    // "ButtonBarleyBreak": "_number".
    static void RegisterType(Platform::ComponentRegistry& registry);

    int _number = 0;

private:
    std::weak_ptr<Platform::Tweens> _tweens;
    Platform::TweenId _slide;
};

} // namespace Vaultry::Components
