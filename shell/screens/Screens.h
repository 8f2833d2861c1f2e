#pragma once
#include <filesystem>
#include <memory>
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "platform/serial/SceneLoader.h"

namespace Platform {
class Container;
}

namespace Vaultry {

// The view templates of the menu screens.
struct ScreenViews {
    using Template = std::shared_ptr<const Platform::SceneTemplate>;
    Template Menu, Levels, Pause, Options, LevelEnd;

    // menu.json, levels.json, pause.json, options.json and levelend.json of a folder.
    static ScreenViews FromDirectory(const std::filesystem::path& viewsDir);
};

// Binds the main menu, level list, pause, options and level-end screens, each a single instance:
// every view from its template (instantiated under uiRoot when its screen first opens), every
// controller with its Transitions record.
//
// The container must also hold the WindowManager, the preference store, Platform::Random,
// AudioPlayer, MusicPlayer, Advertising::AdvertiseManager, Vaultry::Helpers::RoomController and the
// game screen Ux::Game; the scene-file registry needs the widget types (RegisterWidgetComponents)
// and RegisterMenuComponents.
void InstallScreens(Platform::Container& container, Platform::Handle<Platform::GameObject> uiRoot,
                    std::shared_ptr<const Platform::SceneLoader> loader, const ScreenViews& views);

// The controllers alone, each with its Transitions record: Menu, Levels, LevelEnd, Options, Pause.
// Their views must be bound (Kestrel::Gui::BindView).
void BindScreenControllers(Platform::Container& container);

} // namespace Vaultry
