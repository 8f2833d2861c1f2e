#pragma once
#include "objects/values/Guid.h"

namespace Tessel {

// A room object's state as one number with an authored identifier; flags are 1 and 0.
class IValue {
public:
    virtual ~IValue() = default;
    virtual const Tessel::Guid& Guid() const = 0;
    virtual double Value() const = 0;
    virtual void SetValue(double value) = 0;
};

} // namespace Tessel
