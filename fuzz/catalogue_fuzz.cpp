// The thing catalogue, read from its text as the game reads its file.
#include <cstdint>
#include <string>
#include "backpack/things/Items.h"
#include "backpack/things/ThingsJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        auto items = Backpack::Items::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
        for (const auto& item : items.List) (void)items.GetRecipesFor(item.Uid);
    } catch (const Backpack::DataError&) {
    }
    return 0;
}
