/*
 * Connects three signals to the store of numbers. The handlers first turn the weak payload into a
 * live value and ignore one that is gone; registering then records the object once and gives it
 * the stored number. The handlers capture this, so Dispose has to disconnect them before the
 * manager goes away.
 */
#include "objects/values/ValueManager.h"
#include <algorithm>
#include <stdexcept>
#include "platform/scene/Handle.h"

namespace Tessel {

namespace {
// A live, not destroyed value behind a signal's weak payload, or nullptr.
std::shared_ptr<IValue> Alive(const std::weak_ptr<IValue>& w) { return Platform::Handle<IValue>(w.lock()).Lock(); }
} // namespace

ValueManager::ValueManager(std::shared_ptr<TesselDataBase> dataBase, Platform::SignalBus& signals)
    : _dataBase(std::move(dataBase)), _signals(signals) {
    if (!_dataBase) throw std::invalid_argument("ValueManager needs a value store");
}

void ValueManager::Initialize() {
    _registerValue = _signals.Subscribe<Signals::RegisterValue>([this](const Signals::RegisterValue& s) {
        if (auto v = Alive(s.Value)) Register(v);
    });
    _saveValue = _signals.Subscribe<Signals::SaveValue>([this](const Signals::SaveValue& s) {
        if (auto v = Alive(s.Value)) Save(*v);
    });
    _loadValue = _signals.Subscribe<Signals::LoadValue>([this](const Signals::LoadValue& s) {
        if (auto v = Alive(s.Value)) Load(*v);
    });
}

void ValueManager::Dispose() {
    _registerValue.Disconnect();
    _saveValue.Disconnect();
    _loadValue.Disconnect();
}

void ValueManager::Register(const std::shared_ptr<IValue>& value) {
    if (!value) return;
    const bool known = std::any_of(_values.begin(), _values.end(), [&](const std::weak_ptr<IValue>& w) {
        // Neither side ordering before the other means the same owner. This also works for expired
        // entries, without locking them.
        return !w.owner_before(value) && !value.owner_before(w);
    });
    if (known) return;
    _values.push_back(value);
    Load(*value);
}

// With nothing stored, Get records the value's current number and hands it back, so the object
// keeps it.
void ValueManager::Load(IValue& value) { value.SetValue(_dataBase->Get(value)); }

void ValueManager::Save(const IValue& value) { _dataBase->Set(value); }

} // namespace Tessel
