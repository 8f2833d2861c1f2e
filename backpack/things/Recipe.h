#pragma once
#include <optional>
#include <vector>
#include "backpack/things/Item.h"

namespace Backpack {

enum class RecipeClass : std::int32_t { Common = 0, Weapons = 1, Instruments = 2, Supply = 3, Buildings = 4 };

const char* ToString(RecipeClass c);

struct Ingredient {
    ThingType Thing;
    // The catalogue entry for Thing, resolved when the catalogue loads; none when it is not listed.
    std::optional<Backpack::Item> Item;
    int Amount = 0;

    bool operator==(const Ingredient&) const = default;
};

struct Recipe {
    std::vector<Ingredient> Ingredients;
    Ingredient Result;
    RecipeClass Kind = RecipeClass::Common;
    int Rate = 50; // production time of one unit, in 10 ms steps

    // Some ingredient is of this kind; the result does not count.
    bool Contains(const ThingType& thing) const {
        for (const auto& i : Ingredients)
            if (i.Thing == thing) return true;
        return false;
    }

    bool operator==(const Recipe&) const = default;
};

} // namespace Backpack
