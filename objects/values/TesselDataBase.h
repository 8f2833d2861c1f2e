#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>
#include "objects/values/IValue.h"

namespace Platform {
class IPrefs;
}

namespace Tessel {

// Numbers by value identifier, kept in the order of first insertion, persisted as one document
// under "TesselDataBase.Data" in the preference store.
class TesselDataBase {
public:
    static inline const std::string SaveKey = "TesselDataBase.Data";
    static constexpr const char* Empty = "{}";

    explicit TesselDataBase(std::shared_ptr<Platform::IPrefs> prefs);

    // Stores value.Value() under its identifier, overwriting.
    void Set(const IValue& value);
    // The stored number; when none is stored, first stores the value's current number.
    double Get(const IValue& value);

    // Merges the stored document into the map. Text that is not JSON raises the JSON reader's
    // error and a malformed document std::runtime_error; the map is then untouched.
    void Load();
    // Writes the whole map, pretty-printed, and flushes the store.
    void Save();

    // The map in insertion order (for inspection).
    const std::vector<std::pair<std::string, double>>& Entries() const { return _db; }
    bool TryGet(const std::string& guid, double& out) const;

private:
    void Put(const std::string& guid, double value);

    std::shared_ptr<Platform::IPrefs> _prefs;
    std::vector<std::pair<std::string, double>> _db;
    std::unordered_map<std::string, std::size_t> _index;
};

} // namespace Tessel
