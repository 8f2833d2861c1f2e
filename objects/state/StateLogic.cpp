/*
 * Combines two tested inputs into a value of 0 or 1, which other components can read like any
 * other value.
 */
#include "objects/state/StateLogic.h"
#include "objects/state/StateCodecs.h"
#include "platform/serial/Registry.h"

namespace Tessel::Components {

// A missing input counts as false before the operator applies, so under Xor a single wired input
// that holds gives 1.
bool StateLogic::Holds(const Platform::Handle<IValue>& input) const {
    auto v = input.Lock();
    return v && _threshold.In(v->Value());
}

bool StateLogic::Evaluate() const {
    bool a = Holds(_a), b = Holds(_b);
    switch (_operation) {
    case LogicOperator::And: return a && b;
    case LogicOperator::Or: return a || b;
    case LogicOperator::Xor: return a != b;
    }
    // Reached only if the operator is none of the three enumerators, which the scene reader
    // refuses.
    return false;
}

void StateLogic::Update() {
    bool r = Evaluate();
    if ((_value == 1) != r) _value = r ? 1 : 0;
}

void StateLogic::RegisterType(Platform::ComponentRegistry& registry) {
    registry.Register<StateLogic>("StateLogic")
        .Base<AbstractValue>(registry)
        .Field("_a", &StateLogic::_a)
        .Field("_b", &StateLogic::_b)
        .Field("_threshold", &StateLogic::_threshold)
        .Field("_operation", &StateLogic::_operation);
}

} // namespace Tessel::Components
