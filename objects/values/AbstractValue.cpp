/*
 * Announces each value on the signal bus at injection, so that listeners can collect it.
 */
#include "objects/values/AbstractValue.h"
#include "objects/Signals.h"
#include "objects/values/GuidCodec.h"
#include "platform/di/Container.h"

namespace Tessel {

void AbstractValue::Inject(Platform::Container& container) { Register(container.Signals()); }

void AbstractValue::Register(Platform::SignalBus& signals) {
    if (!signals.IsDeclared<Signals::RegisterValue>()) return;
    // shared_from_this needs an object already owned by a shared_ptr, so this cannot run from a
    // constructor.
    std::shared_ptr<IValue> self = std::static_pointer_cast<AbstractValue>(shared_from_this());
    signals.Fire(Signals::RegisterValue{self});
}

void AbstractValue::RegisterType(Platform::ComponentRegistry& registry) {
    registry.Register<AbstractValue>("AbstractValue").Field("_guid", &AbstractValue::_guid);
}

} // namespace Tessel
