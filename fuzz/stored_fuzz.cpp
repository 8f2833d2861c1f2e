// Documents read back from the preference store: room values, inventory containers, game data.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include "backpack/containers/Container.h"
#include "objects/values/Entries.h"
#include "platform/prefs/Prefs.h"
#include "services/data/GameData.h"

// The same text goes to three readers, each in its own try block, so a refusal by one does not
// keep it from the next.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        (void)Tessel::Entries::FromJson(text, "TesselDataBase.Data");
    } catch (const std::exception&) {
    }
    try {
        Backpack::Container container({"Main", 3});
        Platform::MemoryPrefs prefs;
        // Stored under the container's own key, so that Load() finds the text where it looks for
        // it.
        prefs.SetString(container.SaveKey(), text);
        container.Load(prefs);
        (void)container.ToJson();
    } catch (const std::exception&) {
    }
    try {
        // Text that parses as JSON is turned into GameData and back, which exercises both
        // conversions.
        auto game = nlohmann::ordered_json::parse(text).get<Kestrel::Cloud::GameData>();
        nlohmann::ordered_json again = game;
        (void)again.dump();
    } catch (const std::exception&) {
    }
    return 0;
}
