#pragma once
#include "objects/state/Threshold.h"
#include "objects/values/AbstractValue.h"
#include "platform/scene/Handle.h"

namespace Tessel::Components {

// A two-input gate: each frame both inputs are tested against one threshold and combined by the
// operator; the value is 1 when the result holds, else 0, written only when it changes. An input
// that is not wired, or whose object is gone, does not hold.
class StateLogic : public AbstractValue {
public:
    double Value() const override { return _value; }
    void SetValue(double value) override { _value = value; }

    // The gate's result for the inputs as they are now.
    bool Evaluate() const;
    void Update() override;

    void SetInputs(Platform::Handle<IValue> a, Platform::Handle<IValue> b) {
        _a = std::move(a);
        _b = std::move(b);
    }
    void SetThreshold(Threshold threshold) { _threshold = std::move(threshold); }
    void SetOperation(LogicOperator operation) { _operation = operation; }

    // "StateLogic": "_guid", "_a", "_b", "_threshold", "_operation".
    static void RegisterType(Platform::ComponentRegistry& registry);

private:
    bool Holds(const Platform::Handle<IValue>& input) const;

    Platform::Handle<IValue> _a, _b;
    Threshold _threshold;
    LogicOperator _operation = LogicOperator::And;
    double _value = 0;
};

} // namespace Tessel::Components
