#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "app/Options.h"

namespace Platform {
class Assets;
class ComponentRegistry;
class SceneLoader;
} // namespace Platform
namespace Backpack {
class Items;
}

namespace Vaultry::App {

// How the game registers its component types and installs its load checks: the validator uses the
// very same, so a type, view or room added to the game is checked without being listed here.
using RegisterComponents = std::function<void(Platform::ComponentRegistry&, Platform::Assets&)>;
using InstallLoadChecks =
    std::function<void(Platform::SceneLoader&, const Platform::Assets&, std::shared_ptr<const Backpack::Items>)>;

// The game's own registrations and load checks (defined with the game's composition), for tools
// that read scene files the way the game does.
void RegisterAllComponents(Platform::ComponentRegistry& registry, Platform::Assets& assets);
void InstallGameLoadChecks(Platform::SceneLoader& loader, const Platform::Assets& assets,
                           std::shared_ptr<const Backpack::Items> items);

// Loads every file the game loads, the way it loads it: the settings and what they name (window
// views, rooms, the button sound, the music), the start and game scenes, every scene file in the
// scene folders, the catalogue and its icons, the localization tables, every sprite (decoded) and
// sound (decoded) named anywhere; then, when all of that is sound, boots the game headless on a
// scratch data folder up to the main menu. Returns one message per problem, each naming the file,
// object path or member.
std::vector<std::string> FindAssetProblems(const Options& options, const RegisterComponents& registerComponents,
                                           const InstallLoadChecks& installChecks);

} // namespace Vaultry::App
