#pragma once
#include <memory>
#include <vector>
#include "objects/Signals.h"
#include "objects/values/TesselDataBase.h"
#include "platform/di/Container.h"

namespace Tessel {

// Keeps registered room values and the store in step: a value takes its stored number when it
// registers (RegisterValue), is written to the store on SaveValue and read back on LoadValue.
class ValueManager : public Platform::IInitializable, public Platform::IDisposable {
public:
    ValueManager(std::shared_ptr<TesselDataBase> dataBase, Platform::SignalBus& signals);

    void Initialize() override;
    void Dispose() override;

    // Once per object (later calls for the same object do nothing); then Load(value).
    void Register(const std::shared_ptr<IValue>& value);
    void Load(IValue& value);
    // Changes only the in-memory map; TesselDataBase::Save writes it out.
    void Save(const IValue& value);

    int Count() const { return static_cast<int>(_values.size()); }

private:
    std::shared_ptr<TesselDataBase> _dataBase;
    Platform::SignalBus& _signals;
    // Registered values in registration order; destroyed ones stay listed and are never touched.
    std::vector<std::weak_ptr<IValue>> _values;
    Platform::Connection _registerValue, _saveValue, _loadValue;
};

} // namespace Tessel
