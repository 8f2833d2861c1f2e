/*
 * Answers each data service call with a fixed empty result or does nothing, so a value written
 * here can't be read back. Record calls still run through the base class templates: SetObject
 * turns the record into JSON before SetObjectText drops it, and GetObject stops at the missing
 * text without parsing.
 */
#pragma once
#include "services/data/IDataService.h"

namespace Kestrel::Cloud::DataService {

// The phone's cloud-backed store, which this game leaves unconnected: it keeps nothing.
// Getters give 0, false, none or the empty string whatever the default; Has is always false.
class AndroidDataService : public IDataService {
public:
    std::string GetString(const std::string&) const override { return {}; }
    std::string GetString(const std::string&, const std::string&) const override { return {}; }
    void SetString(const std::string&, const std::string&) override {}

    std::int32_t GetInt(const std::string&) const override { return 0; }
    // The given default is ignored: GetInt(key, 7) gives 0, so a caller that needs 7 has to apply
    // it itself.
    std::int32_t GetInt(const std::string&, std::int32_t) const override { return 0; }
    void SetInt(const std::string&, std::int32_t) override {}

    std::int64_t GetLong(const std::string&) const override { return 0; }
    std::int64_t GetLong(const std::string&, std::int64_t) const override { return 0; }
    void SetLong(const std::string&, std::int64_t) override {}

    float GetFloat(const std::string&) const override { return 0.0f; }
    float GetFloat(const std::string&, float) const override { return 0.0f; }
    void SetFloat(const std::string&, float) override {}

    bool GetBool(const std::string&) const override { return false; }
    bool GetBool(const std::string&, bool) const override { return false; }
    void SetBool(const std::string&, bool) override {}

    bool Has(const std::string&) const override { return false; }
    void Delete(const std::string&) override {}
    void Save() override {}
    void Clear() override {}

protected:
    std::optional<std::string> GetObjectText(const std::string&) const override { return std::nullopt; }
    void SetObjectText(const std::string&, const std::string&) override {}
    // Makes GetObject(key, defaultValue) give none instead of the default, in line with the
    // getters above.
    bool UsesObjectDefaults() const override { return false; }
};

} // namespace Kestrel::Cloud::DataService
