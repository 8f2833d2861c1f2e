#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <nlohmann/json_fwd.hpp>
#include "backpack/things/Recipe.h"

namespace Backpack {

// The thing catalogue with its recipes: an authored asset, one per game.
class Items {
public:
    std::vector<Item> List;
    std::vector<Recipe> Recipes;
    std::map<RecipeClass, std::vector<Recipe>> RecipesByClass;

    // The first entry of that kind; none (nullptr) for Item::None or a kind not listed.
    // The pointer is valid until List is changed.
    const Item* Get(const ThingType& thing) const;
    // Every recipe that takes this kind as an ingredient, in authored order.
    std::vector<Recipe> GetRecipesFor(const ThingType& thing) const;

    // What follows loading: each entry's Uid from its authored identifier, then Rebuild().
    void OnAfterLoad();
    // RecipesByClass from nothing, and every recipe's resolved items (in Recipes and in the lists).
    void Rebuild();

    // Reads a catalogue document: "List" (older data: "list") and "Recipes". Raises DataError
    // naming source and member for anything missing or mistyped.
    static Items FromJson(const nlohmann::json& document, const std::string& source);
    // Parses text first; text that is not JSON raises DataError naming source.
    static Items Parse(const std::string& text, const std::string& source);
    // Reads the catalogue file at path (DataError when it cannot be read).
    static std::shared_ptr<Items> LoadFile(const std::string& path);
};

} // namespace Backpack
