#pragma once
#include <memory>
#include "platform/prefs/Prefs.h"
#include "services/data/IDataService.h"

namespace Kestrel::Cloud::DataService {

// The data service over the preference store: strings, ints and floats as they are, longs as
// decimal text, bools as ints 1/0, records as JSON text.
class MockDataService : public IDataService {
public:
    explicit MockDataService(std::shared_ptr<Platform::IPrefs> prefs);

    // Writes "Load" to the engine log; the store needs no loading.
    void Load();

    std::string GetString(const std::string& key) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    void SetString(const std::string& key, const std::string& value) override;

    std::int32_t GetInt(const std::string& key) const override;
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const override;
    void SetInt(const std::string& key, std::int32_t value) override;

    // Text that is not a decimal 64-bit number reads as 0, not as the default.
    std::int64_t GetLong(const std::string& key) const override;
    std::int64_t GetLong(const std::string& key, std::int64_t defaultValue) const override;
    void SetLong(const std::string& key, std::int64_t value) override;

    float GetFloat(const std::string& key) const override;
    float GetFloat(const std::string& key, float defaultValue) const override;
    void SetFloat(const std::string& key, float value) override;

    // True exactly when the stored int is 1.
    bool GetBool(const std::string& key) const override;
    bool GetBool(const std::string& key, bool defaultValue) const override;
    void SetBool(const std::string& key, bool value) override;

    bool Has(const std::string& key) const override;
    void Delete(const std::string& key) override;
    void Save() override;
    // Empties the whole store, entries of other owners included.
    void Clear() override;

protected:
    std::optional<std::string> GetObjectText(const std::string& key) const override;
    void SetObjectText(const std::string& key, const std::string& json) override;

private:
    std::shared_ptr<Platform::IPrefs> _prefs;
};

} // namespace Kestrel::Cloud::DataService
