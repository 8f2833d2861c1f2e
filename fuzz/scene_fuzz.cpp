// Scene files (rooms, views, scenes): read as the game reads them, then validated with the game's
// registrations and checks, which builds the whole tree in a scratch scene.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include "app/AssetCheck.h"
#include "backpack/things/Items.h"
#include "platform/assets/Assets.h"
#include "platform/log/Log.h"
#include "platform/serial/SceneLoader.h"

namespace {
struct World {
    Platform::Assets assets{VAULTRY_ASSET_DIR};
    Platform::ComponentRegistry registry;
    std::unique_ptr<Platform::SceneLoader> loader;
    World() {
        Platform::Log::SetSink({});
        Vaultry::App::RegisterAllComponents(registry, assets);
        loader = std::make_unique<Platform::SceneLoader>(registry);
        auto items = Backpack::Items::LoadFile(std::string(VAULTRY_ASSET_DIR) + "/catalogue/Items.json");
        Vaultry::App::InstallGameLoadChecks(*loader, assets, items);
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;
    std::string text(reinterpret_cast<const char*>(data), size);
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception&) {
        return 0;
    }
    try {
        world.loader->Validate(*Platform::SceneLoader::FromJson("fuzz.json", std::move(doc)));
    } catch (const Platform::LoadError&) {
    }
    return 0;
}
