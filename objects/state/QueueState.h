#pragma once
#include <memory>
#include "objects/state/SpriteField.h"
#include "objects/state/Threshold.h"
#include "objects/values/AbstractValue.h"
#include "platform/scene/Handle.h"

namespace Platform {
class Sprite;
}

namespace Tessel::Components {

// One step of a sprite sequence (QueueSprite). Its value is a plain number: 1 once the sequence
// has reached this state. It is entered when its Condition passes its threshold.
class QueueState : public AbstractValue {
public:
    double Value() const override { return _value; }
    void SetValue(double value) override { _value = value; }

    // True without a condition (or when the condition's object is gone); else the threshold's
    // test of the condition's value.
    bool In() const;

    const std::shared_ptr<Platform::Sprite>& Sprite() const { return _sprite.sprite; }
    void SetSprite(std::shared_ptr<Platform::Sprite> sprite) { _sprite.sprite = std::move(sprite); }
    const Platform::Handle<IValue>& Condition() const { return _condition; }
    void SetCondition(Platform::Handle<IValue> condition) { _condition = std::move(condition); }
    const Threshold& GetThreshold() const { return _threshold; }
    void SetThreshold(Threshold threshold) { _threshold = std::move(threshold); }
    const Platform::Handle<QueueState>& Next() const { return _next; }
    void SetNext(Platform::Handle<QueueState> next) { _next = std::move(next); }

    // Registers the value, then loads the authored sprite.
    void Inject(Platform::Container& container) override;

    // "QueueState": "_guid", "_value", "Sprite", "Condition", "_threshold", "Next"; operation
    // "SetValue". Needs "AbstractValue" registered first.
    static void RegisterType(Platform::ComponentRegistry& registry);

private:
    double _value = 0;
    SpriteField _sprite;
    Platform::Handle<IValue> _condition;
    Threshold _threshold;
    Platform::Handle<QueueState> _next;
};

} // namespace Tessel::Components
