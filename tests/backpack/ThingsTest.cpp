/*
 * Tests the catalogue from its smallest values up to the shipped data file. Identity and default
 * values come first, then lookup, recipe search and regrouping on a catalogue built by hand. The
 * JSON tests follow, covering reading, error messages and a write-and-read round trip, and the
 * last test checks the real catalogue for consistency. A catalogue built in code must have its
 * lists filled before OnAfterLoad runs, while one read from JSON comes back with its recipes
 * already resolved and grouped.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include <fstream>
#include <set>
#include <nlohmann/json.hpp>
#include "backpack/things/Items.h"
#include "backpack/things/ThingsJson.h"
#include "platform/core/JsonText.h"

using namespace Backpack;

TEST(ThingType, EqualityIsExactAndAbsentTextsAreEqual) {
    struct Case { ThingType a, b; bool equal; };
    // A default-constructed value has no text, which differs from having an empty one, and
    // comparison neither trims nor folds case.
    const Case cases[] = {
        {ThingType("key"), ThingType(std::string("key")), true},
        {ThingType("Key"), ThingType("key"), false},
        {ThingType("key "), ThingType("key"), false},
        {ThingType(), ThingType(), true},
        {ThingType(), ThingType(""), false},
        {Item::None, ThingType("null"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a.ToString() + " vs " + c.b.ToString());
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.a != c.b, !c.equal);
        EXPECT_EQ(c.a.Equals(c.b), c.equal);
        // The operands are swapped here, so the relation is also checked in the other direction.
        EXPECT_EQ(c.b.Is(c.a), c.equal);
    }
    EXPECT_EQ(ThingType("lens").ToString(), "lens");
}

TEST(Parametres, DefaultsOfANewRecord) {
    // These values also fill in whatever a catalogue entry leaves out, so changing one changes the
    // meaning of existing data.
    Parametres p;
    EXPECT_FLOAT_EQ(p.Reliability, 1.0f);
    EXPECT_TRUE(p.Stackable);
    EXPECT_FALSE(p.Edible);
    EXPECT_FALSE(p.Flammable);
    EXPECT_EQ(p.StackSize, 10);
    EXPECT_FLOAT_EQ(p.Weight, 0.1f);
    // The numbers are pinned because catalogue JSON stores these enums as integers; reordering the
    // enumerators would silently reinterpret the data.
    EXPECT_EQ(static_cast<int>(ThingUse::Dismantle), 8);
    EXPECT_EQ(static_cast<int>(ThingClass::Ammo), 4);
    EXPECT_EQ(static_cast<int>(RecipeClass::Buildings), 4);
}

namespace {
// The middle member, the resolved item, starts empty and is filled in from the catalogue later.
Ingredient Ing(const std::string& thing, int amount = 1) { return Ingredient{ThingType(thing), std::nullopt, amount}; }

// Holds the edge cases the tests below rely on: an entry named like the absent thing, a uid listed
// twice, and "ghost", which appears in recipes but not in the list.
Items Catalogue() {
    Items items;
    for (const char* uid : {"null", "lens", "handle", "magnifier", "lens"}) items.List.emplace_back(uid);
    // Only the icon tells the two lens entries apart; the first keeps an empty one.
    items.List[4].Icon = "second lens";
    items.Recipes = {
        Recipe{{Ing("lens"), Ing("handle")}, Ing("magnifier"), RecipeClass::Instruments, 50},
        Recipe{{Ing("ghost", 2)}, Ing("lens"), RecipeClass::Supply, 10},
        Recipe{{Ing("handle", 3)}, Ing("ghost"), RecipeClass::Instruments, 20},
    };
    items.OnAfterLoad();
    return items;
}
} // namespace

TEST(Items, GetReturnsFirstEntryAndNothingForNoneOrUnknown) {
    Items items = Catalogue();
    ASSERT_NE(items.Get(ThingType("lens")), nullptr);
    // Comparing addresses proves that the entry at index 1 was found and not its duplicate at
    // index 4.
    EXPECT_EQ(items.Get(ThingType("lens")), &items.List[1]);
    EXPECT_EQ(items.Get(ThingType("Lens")), nullptr);
    EXPECT_EQ(items.Get(ThingType("rope")), nullptr);
    EXPECT_EQ(items.Get(Item::None), nullptr); // even with an entry named "null"
    EXPECT_TRUE(items.List[2].Is(ThingType("handle")));
}

TEST(Items, GetRecipesForLooksAtIngredientsOnlyInOrder) {
    Items items = Catalogue();
    auto handle = items.GetRecipesFor(ThingType("handle"));
    ASSERT_EQ(handle.size(), 2u);
    // Rates serve as recipe labels: 50 is the first recipe and 20 the third, so list order is
    // kept.
    EXPECT_EQ(handle[0].Rate, 50);
    EXPECT_EQ(handle[1].Rate, 20);
    EXPECT_TRUE(items.GetRecipesFor(ThingType("magnifier")).empty()); // only a result
    EXPECT_TRUE(items.GetRecipesFor(Item::None).empty());
}

TEST(Items, RebuildGroupsByKindAndResolvesItems) {
    Items items = Catalogue();
    items.RecipesByClass[RecipeClass::Buildings].push_back(Recipe{}); // stale content goes
    items.Rebuild();
    // Only Instruments and Supply remain: the key for Buildings is removed, not just emptied.
    ASSERT_EQ(items.RecipesByClass.size(), 2u);
    const auto& instruments = items.RecipesByClass.at(RecipeClass::Instruments);
    ASSERT_EQ(instruments.size(), 2u);
    EXPECT_EQ(instruments[0].Rate, 50);
    EXPECT_EQ(instruments[1].Rate, 20);
    EXPECT_EQ(items.RecipesByClass.at(RecipeClass::Supply).size(), 1u);

    const Recipe& magnifier = items.Recipes[0];
    ASSERT_TRUE(magnifier.Result.Item.has_value());
    EXPECT_EQ(magnifier.Result.Item->Uid, ThingType("magnifier"));
    ASSERT_TRUE(magnifier.Ingredients[0].Item.has_value());
    EXPECT_EQ(magnifier.Ingredients[0].Item->Icon, ""); // the first "lens"
    EXPECT_FALSE(items.Recipes[1].Ingredients[0].Item.has_value()); // "ghost" is not listed
    EXPECT_EQ(instruments[0], items.Recipes[0]);
}

TEST(ItemsJson, ReadsListOrOlderListAndSetsUids) {
    for (const char* member : {"List", "list"}) {
        SCOPED_TRACE(member);
        // The library turns a brace list into an object when each element is a pair starting with
        // a string, and into an array otherwise. The extra braces around the entries are therefore
        // what make the list and Recipes arrays.
        nlohmann::json doc = {
            {member, {{{"_uid", "lens"}, {"Use", 2}, {"ItemForBuild", "magnifier"}, {"Parametres", {{"StackSize", 1}}}},
                      {{"_uid", "magnifier"}}}},
            {"Recipes", {{{"Ingredients", {{{"Thing", {{"_uid", "lens"}}}, {"Amount", 2}}}},
                          {"Result", {{"Thing", {{"_uid", "magnifier"}}}, {"Amount", 1}}},
                          {"Kind", 2}}}}};
        Items items = Items::FromJson(doc, "test.json");
        ASSERT_EQ(items.List.size(), 2u);
        EXPECT_EQ(items.List[0].Uid, ThingType("lens"));
        EXPECT_EQ(items.List[0].Use, ThingUse::Build);
        EXPECT_EQ(items.List[0].Parametres.StackSize, 1);
        EXPECT_TRUE(items.List[0].Parametres.Stackable); // unspecified members keep their defaults
        EXPECT_FLOAT_EQ(items.List[0].Parametres.Weight, 0.1f);
        // The document gives no rate, so this is the default.
        EXPECT_EQ(items.Recipes[0].Rate, 50);
        EXPECT_EQ(items.Recipes[0].Ingredients[0].Amount, 2);
        // Nothing here calls OnAfterLoad or Rebuild: reading alone must resolve the items and
        // group the recipes.
        ASSERT_TRUE(items.Recipes[0].Result.Item.has_value());
        EXPECT_EQ(items.RecipesByClass.at(RecipeClass::Instruments).size(), 1u);
    }
}

TEST(ItemsJson, BadDocumentsNameFileAndMember) {
    struct Case { const char* text; const char* member; };
    // Each text pairs with the part of the message that locates its problem. Paths carry array
    // indexes and the spelling used in the document, so the older member name shows up as
    // "list[1].Kind". The last two cases fail before any member is reached and have only a general
    // message.
    const Case cases[] = {
        {R"({"Recipes": []})", "\"List\" is missing"},
        {R"({"List": []})", "\"Recipes\" is missing"},
        {R"({"List": {}, "Recipes": []})", "\"List\" must be an array"},
        {R"({"List": [{"Icon": "x"}], "Recipes": []})", "\"List[0]._uid\" is missing"},
        {R"({"List": [{"_uid": 5}], "Recipes": []})", "\"List[0]._uid\" must be a string"},
        {R"({"list": [{"_uid": "a"}, {"_uid": "b", "Kind": 7}], "Recipes": []})", "\"list[1].Kind\" must be a number from 0 to 4"},
        {R"({"List": [{"_uid": "a", "Parametres": {"StackSize": "3"}}], "Recipes": []})", "\"List[0].Parametres.StackSize\" must be an integer"},
        {R"({"List": [{"_uid": "a", "Parametres": {"Stackable": 1}}], "Recipes": []})", "\"List[0].Parametres.Stackable\" must be a boolean"},
        {R"({"List": [{"_uid": "a", "Icno": "x"}], "Recipes": []})", "\"List[0].Icno\" is not a known member"},
        {R"({"List": [], "list": [], "Recipes": []})", "\"list\" cannot stand beside"},
        {R"({"List": [], "Recipes": [{"Ingredients": [], "Result": {"Thing": "a", "Amount": 1}}]})", "\"Recipes[0].Result.Thing\" must be an object"},
        {R"({"List": [], "Recipes": [{"Ingredients": [{"Thing": {"_uid": "a"}}], "Result": {"Thing": {"_uid": "a"}, "Amount": 1}}]})", "\"Recipes[0].Ingredients[0].Amount\" is missing"},
        {R"({"List": [], "Recipes": [{"Result": {"Thing": {"_uid": "a"}, "Amount": 1}}]})", "\"Recipes[0].Ingredients\" is missing"},
        {R"([1, 2])", "must be an object"},
        {R"({"List": [, "Recipes": []})", "not valid JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            Items::Parse(c.text, "assets/catalogue/Broken.json");
            // Reached only if nothing was thrown; it records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "loaded";
        } catch (const DataError& e) {
            std::string m = e.what();
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix check.
            EXPECT_EQ(m.rfind("assets/catalogue/Broken.json: ", 0), 0u) << m;
            EXPECT_NE(m.find(c.member), std::string::npos) << m;
        }
    }
}

TEST(ItemsJson, MissingFileIsADataErrorNamingIt) {
    const std::string path = std::string(VAULTRY_BINARY_DIR) + "/no-such-catalogue.json";
    try {
        Items::LoadFile(path);
        FAIL() << "loaded";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
    }
}

TEST(ItemsJson, WrittenEntryReadsBackEqual) {
    Item item("oil_can");
    item.Kind = ThingClass::Fuel;
    item.Use = ThingUse::Pour;
    item.UseSecondary = ThingUse::Dismantle;
    item.Icon = "Icons/oil_can";
    item.ItemForBuild = "lamp";
    item.Infinity = true;
    // Every value differs from its default (1.0, true, false, false, 10, 0.1), so a member lost in
    // writing or reading would break the final equality.
    item.Parametres = Parametres{0.3f, false, true, true, 4, 0.7f};
    auto json = Json::Write(item);
    std::vector<std::string> order;
    for (auto& [k, v] : json.items()) order.push_back(k);
    // This order is not alphabetical, so the writer has to return a JSON type that keeps insertion
    // order; the library's default object type sorts its keys.
    EXPECT_EQ(order, (std::vector<std::string>{"_uid", "Kind", "Use", "UseSecondary", "Icon", "ItemForBuild",
                                               "Infinity", "Parametres"}));
    // Floats must come out in short form: 0.3f simply widened to double would print as
    // 0.30000001192092896.
    EXPECT_EQ(Platform::JsonText(json["Parametres"]),
              R"({"Reliability":0.3,"Stackable":false,"Edible":true,"Flammable":true,"StackSize":4,"Weight":0.7})");
    // Going through text rather than the JSON value also covers number formatting and parsing.
    EXPECT_EQ(Json::ReadItem(Platform::ParseJson(Platform::JsonText(json)), "t", "x"), item);
}

TEST(ShippedCatalogue, LoadsAndIsConsistent) {
    auto items = Items::LoadFile(std::string(VAULTRY_SOURCE_DIR) + "/assets/catalogue/Items.json");
    std::set<std::string> uids;
    for (const auto& item : items->List) {
        SCOPED_TRACE(item.Uid.ToString());
        // A second entry with the same uid could not be reached, since Get returns the first.
        EXPECT_TRUE(uids.insert(item.Uid.ToString()).second) << "listed twice";
        EXPECT_EQ(item.Icon, "Icons/" + item.Uid.ToString());
        EXPECT_GE(item.Parametres.StackSize, 1);
        // The default stack size is 10, so an entry that only turns stacking off fails here until
        // it also sets the size to 1.
        if (!item.Parametres.Stackable) {
            EXPECT_EQ(item.Parametres.StackSize, 1);
        }
        // A component must build something listed, and only components name a build target.
        if (item.Use == ThingUse::Build) {
            EXPECT_NE(items->Get(ThingType(item.ItemForBuild)), nullptr);
        } else {
            EXPECT_EQ(item.ItemForBuild, "");
        }
    }
    // Uids that must stay in the shipped catalogue; renaming or removing one fails here, while
    // adding others does not.
    for (const char* uid : {"key_brass", "lens", "handle", "magnifier", "rod", "hook", "fishing_rod", "match",
                            "matchbox", "lit_match", "cup", "cup_water", "watering_can"})
        EXPECT_TRUE(uids.count(uid)) << uid;
    EXPECT_EQ(items->Get(ThingType("lens"))->ItemForBuild, "magnifier");
    EXPECT_EQ(items->Get(ThingType("handle"))->ItemForBuild, "magnifier");
    // An item without a value means that the recipe names a uid missing from the list, as "ghost"
    // does above.
    for (const auto& r : items->Recipes) {
        EXPECT_TRUE(r.Result.Item.has_value()) << r.Result.Thing.ToString();
        for (const auto& i : r.Ingredients) EXPECT_TRUE(i.Item.has_value()) << i.Thing.ToString();
    }
}
