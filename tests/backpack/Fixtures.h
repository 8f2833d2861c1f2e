/*
 * Builds a small in-memory catalogue for tests, including awkward entries: a rod whose build
 * target is not listed and a thing with a stack size of zero.
 */
#pragma once
#include <memory>
#include <string>
#include "backpack/things/Items.h"

namespace BackpackTest {

// The defaults describe a plain stackable thing; single things pass false and 1 together, since
// neither argument adjusts the other.
inline Backpack::Item MakeItem(const std::string& uid, bool stackable = true, int stackSize = 10,
                               Backpack::ThingUse use = Backpack::ThingUse::Use, const std::string& builds = "") {
    Backpack::Item item(uid);
    item.Parametres.Stackable = stackable;
    item.Parametres.StackSize = stackSize;
    item.Use = use;
    item.ItemForBuild = builds;
    item.Icon = "Icons/" + uid;
    return item;
}

// coin: stackable by 10; key: single; gem: stackable by 3; lens/handle build a magnifier.
inline std::shared_ptr<Backpack::Items> SmallCatalogue() {
    using Backpack::ThingUse;
    auto items = std::make_shared<Backpack::Items>();
    items->List = {MakeItem("coin"),
                   MakeItem("key", false, 1),
                   MakeItem("gem", true, 3),
                   MakeItem("lens", false, 1, ThingUse::Build, "magnifier"),
                   MakeItem("handle", false, 1, ThingUse::Build, "magnifier"),
                   MakeItem("rod", false, 1, ThingUse::Build, "fishing_rod"),
                   MakeItem("magnifier", false, 1),
                   MakeItem("broken", true, 0)};
    // Must follow the filling of List, so that it works on the full set of entries.
    items->OnAfterLoad();
    return items;
}

} // namespace BackpackTest
