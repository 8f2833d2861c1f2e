#pragma once
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <nlohmann/json.hpp>
#include "backpack/things/Recipe.h"

namespace Backpack {

// Raised when authored or stored data has a missing or mistyped member. The text names the source
// (a file path or a preference key) and the member path, e.g. `Items.json: member "List[2]._uid" is missing`.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace Json {

// Strict access to the members of one JSON object, for error messages that say where a value is.
class ObjectReader {
public:
    // Raises DataError unless value is an object.
    ObjectReader(const nlohmann::json& value, const std::string& source, std::string path);

    // Raises DataError for any member not in names.
    void AllowOnly(std::initializer_list<const char*> names) const;

    bool Has(const char* name) const { return _obj.contains(name); }
    const nlohmann::json* Find(const char* name) const;
    const nlohmann::json& Required(const char* name) const;

    std::string String(const char* name) const;
    std::string String(const char* name, const std::string& fallback) const;
    int Int(const char* name) const;
    int Int(const char* name, int fallback) const;
    float Float(const char* name, float fallback) const;
    double Double(const char* name) const;
    bool Bool(const char* name) const;
    bool Bool(const char* name, bool fallback) const;
    // An integer in [0, count): the number of an enumeration member.
    int EnumNumber(const char* name, int count, int fallback) const;
    const nlohmann::json& Array(const char* name) const;

    std::string PathOf(const char* name) const;
    std::string PathOf(const char* name, std::size_t index) const;
    const std::string& Source() const { return _source; }
    [[noreturn]] void Fail(const std::string& memberPath, const std::string& problem) const;

private:
    const nlohmann::json& _obj;
    const std::string& _source;
    std::string _path;
};

// Readers take the member path of the record ("List[3]") for their messages.
Item ReadItem(const nlohmann::json& value, const std::string& source, const std::string& path);
ThingType ReadThingType(const nlohmann::json& value, const std::string& source, const std::string& path);
Ingredient ReadIngredient(const nlohmann::json& value, const std::string& source, const std::string& path);
Recipe ReadRecipe(const nlohmann::json& value, const std::string& source, const std::string& path);

// Writers keep the member order of the stored documents; enumerations are written as numbers.
nlohmann::ordered_json Write(const Parametres& p);
nlohmann::ordered_json Write(const Item& item);
nlohmann::ordered_json Write(const ThingType& thing);

} // namespace Json
} // namespace Backpack
