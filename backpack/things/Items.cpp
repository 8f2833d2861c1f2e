/*
 * Loads the thing catalogue in stages, from file to text to JSON to entries, reporting failures as
 * a DataError that names the source. FromJson fills List and Recipes, then OnAfterLoad derives the
 * identifiers and resolves the recipes against them. The resolved items and RecipesByClass are
 * copies, so a later change to List or Recipes reaches them only through Rebuild.
 */
#include "backpack/things/Items.h"
#include "platform/core/JsonText.h"
#include <fstream>
#include <sstream>
#include "backpack/things/ThingsJson.h"

namespace Backpack {

// The names must stand in the order of the enum's values. A negative value becomes a huge unsigned
// one, so the single bound check covers both ends and gives "?".
const char* ToString(ThingClass c) {
    static const char* names[] = {"Trash", "Food", "Weapon", "Fuel", "Ammo"};
    auto i = static_cast<std::size_t>(c);
    return i < std::size(names) ? names[i] : "?";
}

const char* ToString(ThingUse u) {
    static const char* names[] = {"Drop", "Use", "Build", "Wear", "Eat", "Drink", "Pour", "Break", "Dismantle"};
    auto i = static_cast<std::size_t>(u);
    return i < std::size(names) ? names[i] : "?";
}

const char* ToString(RecipeClass c) {
    static const char* names[] = {"Common", "Weapons", "Instruments", "Supply", "Buildings"};
    auto i = static_cast<std::size_t>(c);
    return i < std::size(names) ? names[i] : "?";
}

const Item* Items::Get(const ThingType& thing) const {
    // Refused before the scan, so even an entry authored as "null" is not found.
    if (thing == Item::None) return nullptr;
    for (const auto& item : List)
        if (item.Uid == thing) return &item;
    return nullptr;
}

// Returns copies, which stay usable when Recipes changes.
std::vector<Recipe> Items::GetRecipesFor(const ThingType& thing) const {
    std::vector<Recipe> out;
    if (thing == Item::None) return out;
    for (const auto& r : Recipes)
        if (r.Contains(thing)) out.push_back(r);
    return out;
}

void Items::OnAfterLoad() {
    // Identifiers come first, because Rebuild looks things up by Uid.
    for (auto& item : List) item.OnAfterLoad();
    Rebuild();
}

void Items::Rebuild() {
    auto resolve = [this](Ingredient& i) {
        const Item* found = Get(i.Thing);
        if (found) i.Item = *found;
        else i.Item.reset();
    };
    // Without this, a second Rebuild would list each recipe twice.
    RecipesByClass.clear();
    for (auto& recipe : Recipes) {
        // Resolving comes before the push, since the class list stores a copy of the recipe as it
        // is then.
        resolve(recipe.Result);
        for (auto& i : recipe.Ingredients) resolve(i);
        RecipesByClass[recipe.Kind].push_back(recipe);
    }
}

Items Items::FromJson(const nlohmann::json& document, const std::string& source) {
    Json::ObjectReader r(document, source, "");
    r.AllowOnly({"List", "list", "Recipes"});
    if (r.Has("List") && r.Has("list")) r.Fail("list", "cannot stand beside \"List\"");
    // With neither spelling present this picks "List", so the error names the current member.
    const char* listName = r.Has("list") ? "list" : "List";

    Items items;
    const auto& list = r.Array(listName);
    items.List.reserve(list.size());
    // The indexed path, such as "List[3]", lets an error point at the entry.
    for (std::size_t i = 0; i < list.size(); ++i)
        items.List.push_back(Json::ReadItem(list[i], source, r.PathOf(listName, i)));

    const auto& recipes = r.Array("Recipes");
    items.Recipes.reserve(recipes.size());
    for (std::size_t i = 0; i < recipes.size(); ++i)
        items.Recipes.push_back(Json::ReadRecipe(recipes[i], source, r.PathOf("Recipes", i)));

    items.OnAfterLoad();
    return items;
}

Items Items::Parse(const std::string& text, const std::string& source) {
    nlohmann::json doc;
    try {
        doc = Platform::ParseJson(text);
    } catch (const nlohmann::json::exception& e) { // also numbers out of range
        throw DataError(source + ": not valid JSON: " + e.what());
    }
    return FromJson(doc, source);
}

std::shared_ptr<Items> Items::LoadFile(const std::string& path) {
    // Binary mode hands the bytes to the parser without newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataError(path + ": the catalogue file cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw DataError(path + ": the catalogue file cannot be read");
    return std::make_shared<Items>(Parse(text.str(), path));
}

} // namespace Backpack
