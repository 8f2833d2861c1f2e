/*
 * Converts catalogue records between JSON and the program's types, and is strict when reading. An
 * ObjectReader pairs one JSON object with its source name and path, so a problem at any depth is
 * raised as a DataError that points at the exact member. Each Read function first restricts the
 * member names, then takes required members without a fallback and optional ones with one. The
 * Write functions use the same member names and keep them in the order of assignment.
 */
#include "backpack/things/ThingsJson.h"
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>
#include "platform/serial/Registry.h"

namespace Backpack::Json {

using nlohmann::json;

namespace {
// The shortest decimal that reads back as the same float, so 0.1f is written "0.1".
double ForJson(float f) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    // Widening 0.1f directly would give 0.10000000149..., so the value goes through its shortest
    // text instead. The string is built from the range because to_chars writes no terminator,
    // which strtod needs.
    return std::strtod(std::string(buf, res.ptr).c_str(), nullptr);
}

} // namespace

ObjectReader::ObjectReader(const json& value, const std::string& source, std::string path)
    : _obj(value), _source(source), _path(std::move(path)) {
    // An empty path means the top of the document, which has no member name to report.
    if (!value.is_object()) Fail(_path.empty() ? "(document)" : _path, std::string("must be an object, not ") + Platform::JsonTypeName(value));
}

// Gives messages such as: items.json: member "List[2]._uid" is missing. It always throws, so
// callers may go on as if the tested condition held.
void ObjectReader::Fail(const std::string& memberPath, const std::string& problem) const {
    throw DataError(_source + ": member \"" + memberPath + "\" " + problem);
}

// At the top level the name stands alone, without a leading dot.
std::string ObjectReader::PathOf(const char* name) const { return _path.empty() ? name : _path + "." + name; }
// Under the path "Recipes[0]", the name "Ingredients" with index 2 gives
// "Recipes[0].Ingredients[2]".
std::string ObjectReader::PathOf(const char* name, std::size_t index) const {
    return PathOf(name) + "[" + std::to_string(index) + "]";
}

// Catches a misspelt optional member, which would otherwise be ignored in favour of its default.
void ObjectReader::AllowOnly(std::initializer_list<const char*> names) const {
    for (auto it = _obj.begin(); it != _obj.end(); ++it) {
        const std::string& key = it.key();
        bool known = std::any_of(names.begin(), names.end(), [&](const char* n) { return key == n; });
        if (!known) Fail(PathOf(key.c_str()), "is not a known member");
    }
}

// A member whose value is JSON null counts as found, so it meets the type checks instead of
// passing for absent.
const json* ObjectReader::Find(const char* name) const {
    auto it = _obj.find(name);
    return it == _obj.end() ? nullptr : &*it;
}

const json& ObjectReader::Required(const char* name) const {
    const json* v = Find(name);
    if (!v) Fail(PathOf(name), "is missing");
    return *v;
}

std::string ObjectReader::String(const char* name) const {
    const json& v = Required(name);
    if (!v.is_string()) Fail(PathOf(name), std::string("must be a string, not ") + Platform::JsonTypeName(v));
    return v.get<std::string>();
}

// The fallback covers absence only; a member that is present with the wrong type still fails. The
// other overloads with a fallback work the same way.
std::string ObjectReader::String(const char* name, const std::string& fallback) const {
    return Has(name) ? String(name) : fallback;
}

int ObjectReader::Int(const char* name) const {
    const json& v = Required(name);
    // A number written with a fraction, even 1.0, is stored as floating point and is refused here.
    if (!v.is_number_integer()) Fail(PathOf(name), std::string("must be an integer, not ") + Platform::JsonTypeName(v));
    // Unsigned values are compared as unsigned: read as a signed 64-bit number,
    // 18446744073709551615 would turn into -1 and pass the range test.
    if (v.is_number_unsigned() ? v.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<int>::max())
                               : (v.get<std::int64_t>() > std::numeric_limits<int>::max() ||
                                  v.get<std::int64_t>() < std::numeric_limits<int>::min()))
        Fail(PathOf(name), "is out of the 32-bit range");
    return static_cast<int>(v.get<std::int64_t>());
}

int ObjectReader::Int(const char* name, int fallback) const { return Has(name) ? Int(name) : fallback; }

double ObjectReader::Double(const char* name) const {
    const json& v = Required(name);
    if (!v.is_number()) Fail(PathOf(name), std::string("must be a number, not ") + Platform::JsonTypeName(v));
    return v.get<double>();
}

float ObjectReader::Float(const char* name, float fallback) const {
    return Has(name) ? static_cast<float>(Double(name)) : fallback;
}

bool ObjectReader::Bool(const char* name) const {
    const json& v = Required(name);
    if (!v.is_boolean()) Fail(PathOf(name), std::string("must be a boolean, not ") + Platform::JsonTypeName(v));
    return v.get<bool>();
}

bool ObjectReader::Bool(const char* name, bool fallback) const { return Has(name) ? Bool(name) : fallback; }

// Takes enums by number. The count is one more than the highest value, so with a count of 5 the
// numbers 0 to 4 pass and 5 fails.
int ObjectReader::EnumNumber(const char* name, int count, int fallback) const {
    if (!Has(name)) return fallback;
    int n = Int(name);
    if (n < 0 || n >= count) Fail(PathOf(name), "must be a number from 0 to " + std::to_string(count - 1));
    return n;
}

// Returns a reference, so large lists are walked without being copied.
const json& ObjectReader::Array(const char* name) const {
    const json& v = Required(name);
    if (!v.is_array()) Fail(PathOf(name), std::string("must be an array, not ") + Platform::JsonTypeName(v));
    return v;
}

// Accepts only the record form with "_uid"; a bare string fails in the ObjectReader constructor.
ThingType ReadThingType(const json& value, const std::string& source, const std::string& path) {
    ObjectReader r(value, source, path);
    r.AllowOnly({"_uid"});
    return ThingType(r.String("_uid"));
}

Item ReadItem(const json& value, const std::string& source, const std::string& path) {
    ObjectReader r(value, source, path);
    r.AllowOnly({"_uid", "Kind", "Use", "UseSecondary", "Icon", "ItemForBuild", "Infinity", "Parametres"});
    Item item;
    // The one required member of an item; the rest fall back to defaults.
    item.SetAuthoredUid(r.String("_uid"));
    // The counts here and below must grow with their enums, or the number of a new enumerator is
    // refused.
    item.Kind = static_cast<ThingClass>(r.EnumNumber("Kind", 5, 0));
    item.Use = static_cast<ThingUse>(r.EnumNumber("Use", 9, 0));
    item.UseSecondary = static_cast<ThingUse>(r.EnumNumber("UseSecondary", 9, 0));
    item.Icon = r.String("Icon", "");
    item.ItemForBuild = r.String("ItemForBuild", "");
    item.Infinity = r.Bool("Infinity", false);
    // Without this member the item keeps the defaults of the struct; with it, each absent value
    // falls back singly.
    if (const json* p = r.Find("Parametres")) {
        ObjectReader pr(*p, source, r.PathOf("Parametres"));
        pr.AllowOnly({"Reliability", "Stackable", "Edible", "Flammable", "StackSize", "Weight"});
        // A default-made record supplies the fallbacks, so the default values are stated only in
        // the struct.
        Parametres d;
        item.Parametres.Reliability = pr.Float("Reliability", d.Reliability);
        item.Parametres.Stackable = pr.Bool("Stackable", d.Stackable);
        item.Parametres.Edible = pr.Bool("Edible", d.Edible);
        item.Parametres.Flammable = pr.Bool("Flammable", d.Flammable);
        item.Parametres.StackSize = pr.Int("StackSize", d.StackSize);
        item.Parametres.Weight = pr.Float("Weight", d.Weight);
    }
    // Sets Uid from the authored identifier, so an item read on its own can already be matched.
    item.OnAfterLoad();
    return item;
}

Ingredient ReadIngredient(const json& value, const std::string& source, const std::string& path) {
    ObjectReader r(value, source, path);
    // "Item" is derived data; tolerated so that a written-out catalogue reads back.
    r.AllowOnly({"Thing", "Amount", "Item"});
    // The resolved item stays unset here, even if the record carries one; Items::Rebuild looks it
    // up from the catalogue.
    Ingredient i;
    i.Thing = ReadThingType(r.Required("Thing"), source, r.PathOf("Thing"));
    i.Amount = r.Int("Amount");
    return i;
}

Recipe ReadRecipe(const json& value, const std::string& source, const std::string& path) {
    ObjectReader r(value, source, path);
    r.AllowOnly({"Ingredients", "Result", "Kind", "Rate"});
    Recipe recipe;
    const json& ingredients = r.Array("Ingredients");
    recipe.Ingredients.reserve(ingredients.size());
    for (std::size_t i = 0; i < ingredients.size(); ++i)
        recipe.Ingredients.push_back(ReadIngredient(ingredients[i], source, r.PathOf("Ingredients", i)));
    // Result has the same form as an ingredient, so its Amount is required too.
    recipe.Result = ReadIngredient(r.Required("Result"), source, r.PathOf("Result"));
    recipe.Kind = static_cast<RecipeClass>(r.EnumNumber("Kind", 5, 0));
    // This 50 repeats the default of Recipe::Rate, and the two must be kept equal.
    recipe.Rate = r.Int("Rate", 50);
    return recipe;
}

nlohmann::ordered_json Write(const Parametres& p) {
    nlohmann::ordered_json j;
    // Floats go through ForJson so that the file shows the short decimal an author would write.
    j["Reliability"] = ForJson(p.Reliability);
    j["Stackable"] = p.Stackable;
    j["Edible"] = p.Edible;
    j["Flammable"] = p.Flammable;
    j["StackSize"] = p.StackSize;
    j["Weight"] = ForJson(p.Weight);
    return j;
}

nlohmann::ordered_json Write(const Item& item) {
    nlohmann::ordered_json j;
    // Writes the authored identifier, not Uid, which may have been overwritten since loading.
    j["_uid"] = item.AuthoredUid();
    // Enums are written as numbers because EnumNumber accepts nothing else.
    j["Kind"] = static_cast<std::int32_t>(item.Kind);
    j["Use"] = static_cast<std::int32_t>(item.Use);
    j["UseSecondary"] = static_cast<std::int32_t>(item.UseSecondary);
    j["Icon"] = item.Icon;
    j["ItemForBuild"] = item.ItemForBuild;
    j["Infinity"] = item.Infinity;
    j["Parametres"] = Write(item.Parametres);
    return j;
}

// Produces the single-member record that ReadThingType expects.
nlohmann::ordered_json Write(const ThingType& thing) {
    nlohmann::ordered_json j;
    j["_uid"] = thing.Uid();
    return j;
}

} // namespace Backpack::Json
