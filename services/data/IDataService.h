#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <nlohmann/json_fwd.hpp>
#include "platform/core/JsonText.h"

namespace Kestrel::Cloud::DataService {

// A typed key/value store. Records are kept as JSON text; a record type T needs nlohmann
// to_json/from_json (for nlohmann::ordered_json, so the text keeps the record's field order).
class IDataService {
    // The record's JSON type, named through T so that only callers of the record calls need the
    // whole JSON header (which the record's to_json/from_json bring).
    template <class T>
    using Json = std::conditional_t<sizeof(T) != 0, nlohmann::ordered_json, void>;

public:
    virtual ~IDataService() = default;

    virtual std::string GetString(const std::string& key) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;

    virtual std::int32_t GetInt(const std::string& key) const = 0;
    virtual std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const = 0;
    virtual void SetInt(const std::string& key, std::int32_t value) = 0;

    virtual std::int64_t GetLong(const std::string& key) const = 0;
    virtual std::int64_t GetLong(const std::string& key, std::int64_t defaultValue) const = 0;
    virtual void SetLong(const std::string& key, std::int64_t value) = 0;

    virtual float GetFloat(const std::string& key) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) const = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;

    virtual bool GetBool(const std::string& key) const = 0;
    virtual bool GetBool(const std::string& key, bool defaultValue) const = 0;
    virtual void SetBool(const std::string& key, bool value) = 0;

    // None when the entry is missing or empty. Text that is not JSON of a T throws nlohmann::json::exception.
    template <class T>
    std::optional<T> GetObject(const std::string& key) const {
        auto text = GetObjectText(key);
        if (!text) return std::nullopt;
        return Platform::ParseJsonAs<Json<T>>(*text).template get<T>();
    }
    // The default when the entry is missing or empty; a store that keeps nothing gives none.
    template <class T>
    std::optional<T> GetObject(const std::string& key, const T& defaultValue) const {
        auto text = GetObjectText(key);
        if (!text) return ObjectDefault(defaultValue);
        return Platform::ParseJsonAs<Json<T>>(*text).template get<T>();
    }
    template <class T>
    void SetObject(const std::string& key, const T& value) {
        SetObjectText(key, Platform::JsonText(Json<T>(value)));
    }

    virtual bool Has(const std::string& key) const = 0;
    virtual void Delete(const std::string& key) = 0;
    virtual void Save() = 0;
    virtual void Clear() = 0;

protected:
    // The stored JSON text of a record entry; none when missing or empty.
    virtual std::optional<std::string> GetObjectText(const std::string& key) const = 0;
    virtual void SetObjectText(const std::string& key, const std::string& json) = 0;
    // Whether GetObject(key, defaultValue) falls back to the given default.
    virtual bool UsesObjectDefaults() const { return true; }

private:
    template <class T>
    std::optional<T> ObjectDefault(const T& defaultValue) const {
        if (UsesObjectDefaults()) return defaultValue;
        return std::nullopt;
    }
};

} // namespace Kestrel::Cloud::DataService
