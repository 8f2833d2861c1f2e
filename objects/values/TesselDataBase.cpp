/*
 * Keeps the numbers in a vector, with a hash index from identifier to position beside it, and
 * moves the whole to and from the preference store as JSON text. Nothing is ever removed, so a
 * position in the index stays valid. Changes reach the preferences only through Save.
 */
#include "objects/values/TesselDataBase.h"
#include <stdexcept>
#include "objects/values/Entries.h"
#include "platform/prefs/Prefs.h"

namespace Tessel {

TesselDataBase::TesselDataBase(std::shared_ptr<Platform::IPrefs> prefs) : _prefs(std::move(prefs)) {
    if (!_prefs) throw std::invalid_argument("TesselDataBase needs a preference store");
}

void TesselDataBase::Put(const std::string& guid, double value) {
    // A new identifier gets the position that emplace_back fills next; a known one keeps its
    // place.
    auto [it, inserted] = _index.try_emplace(guid, _db.size());
    if (inserted) _db.emplace_back(guid, value);
    else _db[it->second].second = value;
}

bool TesselDataBase::TryGet(const std::string& guid, double& out) const {
    auto it = _index.find(guid);
    if (it == _index.end()) return false;
    out = _db[it->second].second;
    return true;
}

void TesselDataBase::Set(const IValue& value) { Put(value.Guid().Value(), value.Value()); }

double TesselDataBase::Get(const IValue& value) {
    double stored;
    if (TryGet(value.Guid().Value(), stored)) return stored;
    Set(value);
    return value.Value();
}

void TesselDataBase::Load() {
    const std::string text = _prefs->GetString(SaveKey, Empty);
    if (text == Empty) return;
    const Tessel::Entries entries = Tessel::Entries::FromJson(text, SaveKey);
    // Stored numbers replace those already held, and the last of several equal identifiers wins.
    for (const auto& e : entries.Values) Put(e.Guid, e.Value);
}

void TesselDataBase::Save() {
    Tessel::Entries entries(_db.size());
    for (std::size_t i = 0; i < _db.size(); ++i) entries.Values[i] = ValueEntry{_db[i].first, _db[i].second};
    _prefs->SetString(SaveKey, entries.ToJson());
    _prefs->Flush();
}

} // namespace Tessel
