#pragma once
#include "objects/values/AbstractValue.h"

namespace Tessel::Components {

// A plain number that other components read and scene events set.
class ValueCache : public AbstractValue {
public:
    double Value() const override { return _value; }
    void SetValue(double value) override { _value = value; }

    // Registers "ValueCache" (fields "_guid", "_value"; operation "SetValue"). AbstractValue first.
    static void RegisterType(Platform::ComponentRegistry& registry);

private:
    double _value = 0;
};

} // namespace Tessel::Components
