/*
 * Wires the menu screens into the dependency container. The layout texts are read from a
 * directory, each is bound to its view type under the user-interface root, and each controller
 * gets a factory that builds it from its view, its transitions and the services it needs. Those
 * dependencies are looked up inside the factories, not while the bindings are being made.
 */
#include "shell/screens/Screens.h"
#include <stdexcept>
#include "platform/core/Random.h"
#include "platform/di/Container.h"
#include "platform/prefs/Prefs.h"
#include "localization/Interfaces.h"
#include "rooms/helpers/RoomController.h"
#include "services/data/IDataService.h"
#include "rooms/screen/Game.h"
#include "rooms/hotspots/Hotspots.h"
#include "services/advertising/AdvertiseManager.h"
#include "shell/audio/AudioPlayer.h"
#include "shell/audio/MusicPlayer.h"
#include "shell/gui/Bindings.h"
#include "shell/gui/WindowManager.h"
#include "shell/levelend/LevelEnd.h"
#include "shell/levels/Levels.h"
#include "shell/menu/Menu.h"
#include "shell/options/Options.h"
#include "shell/pause/Pause.h"

namespace Vaultry {

using Platform::Container;

ScreenViews ScreenViews::FromDirectory(const std::filesystem::path& dir) {
    auto read = [&](const char* name) { return Platform::SceneLoader::ReadFile((dir / name).string()); };
    // The values are positional and of one type, so this order has to match the members of
    // ScreenViews; a swap would compile and give a screen another screen's layout.
    return {read("menu.json"), read("levels.json"), read("pause.json"), read("options.json"), read("levelend.json")};
}

namespace {
// Works for a Transitions record whose constructor takes just the window manager, from which the
// record obtains the signals of the windows it leads to.
template <class T>
void BindTransitions(Container& c) {
    c.Bind<T>().FromMethod([](Container& c) { return std::make_shared<T>(c.Resolve<Kestrel::Gui::WindowManager>()); });
}
} // namespace

void InstallScreens(Container& c, Platform::Handle<Platform::GameObject> uiRoot,
                    std::shared_ptr<const Platform::SceneLoader> loader, const ScreenViews& views) {
    using Kestrel::Gui::BindView;
    BindView<Ui::Menu>(c, uiRoot, loader, views.Menu);
    BindView<Ui::Pause>(c, uiRoot, loader, views.Pause);
    BindView<Ui::Levels>(c, uiRoot, loader, views.Levels);
    BindView<Ui::LevelEnd>(c, uiRoot, loader, views.LevelEnd);
    BindView<Ui::Options>(c, uiRoot, loader, views.Options);
    BindScreenControllers(c);
}

// The factories resolve the five Ui view types, so a caller that uses this without InstallScreens
// must bind those views itself. The window manager, audio players, room controller, advertising,
// preference store and random source are not bound here either.
void BindScreenControllers(Container& c) {
    BindTransitions<Ux::Menu::Transitions>(c);
    c.Bind<Ux::Menu>().FromMethod([](Container& c) {
        // Separate statements fix the order: transitions, then the view, then the rest. The
        // remaining lookups are function arguments, which C++ may evaluate in any order, so
        // nothing may rely on their sequence.
        auto transitions = c.Resolve<Ux::Menu::Transitions>();
        auto view = c.Resolve<Ui::Menu>();
        return std::make_shared<Ux::Menu>(transitions, view, c.Resolve<Advertising::AdvertiseManager>(),
                                          c.Resolve<Common::MusicPlayer>(), c.Resolve<Platform::IPrefs>(),
                                          c.Resolve<Platform::Random>());
    });
    BindTransitions<Ux::Levels::Transitions>(c);
    c.Bind<Ux::Levels>().FromMethod([](Container& c) {
        // The local makes the view resolve before the transitions and the room controller.
        auto view = c.Resolve<Ui::Levels>();
        return std::make_shared<Ux::Levels>(view, c.Resolve<Ux::Levels::Transitions>(),
                                            c.Resolve<Helpers::RoomController>());
    });
    BindTransitions<Ux::LevelEnd::Transitions>(c);
    c.Bind<Ux::LevelEnd>().FromMethod([](Container& c) {
        auto view = c.Resolve<Ui::LevelEnd>();
        return std::make_shared<Ux::LevelEnd>(view, c.Resolve<Ux::LevelEnd::Transitions>());
    });
    BindTransitions<Ux::Options::Transitions>(c);
    c.Bind<Ux::Options>().FromMethod([](Container& c) {
        auto view = c.Resolve<Ui::Options>();
        // The last three use TryResolve because the Options constructor accepts null for them and
        // the screen then does without that feature. The audio players use Resolve, as the
        // constructor throws if either is null.
        return std::make_shared<Ux::Options>(view, c.Resolve<Ux::Options::Transitions>(),
                                             c.Resolve<Common::AudioPlayer>(), c.Resolve<Common::MusicPlayer>(),
                                             c.TryResolve<Kestrel::Localization::ILocalizationLanguage>(),
                                             c.TryResolve<Kestrel::Cloud::DataService::IDataService>(),
                                             c.TryResolve<Gameplay::Hotspots>());
    });
    BindTransitions<Ux::Pause::Transitions>(c);
    c.Bind<Ux::Pause>().FromMethod([](Container& c) {
        auto view = c.Resolve<Ui::Pause>();
        // All six dependencies are required: the Pause constructor throws if one is null.
        return std::make_shared<Ux::Pause>(view, c.Resolve<Ux::Pause::Transitions>(), c.Resolve<Common::AudioPlayer>(),
                                           c.Resolve<Common::MusicPlayer>(),
                                           c.Resolve<Advertising::AdvertiseManager>(),
                                           c.Resolve<Helpers::RoomController>());
    });
}

} // namespace Vaultry
