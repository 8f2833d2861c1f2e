/*
 * Tests a value against a band whose two ends count as inside.
 */
#include "objects/state/Threshold.h"
#include <cmath>

namespace Tessel {

float Threshold::Apply(double value) const {
    // Narrowed to float first, so a double 0.99 equals the default lower bound 0.99f and passes.
    float v = static_cast<float>(value);
    return _curve.Empty() ? v : _curve.Evaluate(v);
}

bool Threshold::In(double value) const {
    float c = Apply(value);
    bool inside = _from <= c && c <= _to;
    return _including ? inside : !inside;
}

bool Threshold::Between(double value) const {
    float v = static_cast<float>(value);
    return _from <= v && v <= _to;
}

bool Threshold::Epsilon(double value) const { return std::fabs(_from - _to) >= value; }

} // namespace Tessel
