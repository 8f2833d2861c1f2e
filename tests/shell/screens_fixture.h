/*
 * Builds a nearly complete game scene in memory so that tests can play through its screens by
 * tapping widgets and stepping frames. The constructor registers component types, instantiates the
 * scene asleep, binds services, rooms and screens, injects the components, wakes them and finally
 * builds the container. Advertising and analytics are replaced by doubles whose counters and event
 * list the tests read. A tap enters through the interface root's hit test, and each frame then
 * advances the clock, the container and the scene. Teardown runs in roughly the reverse order and
 * resets the static analytics state for the next world.
 */
#pragma once
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "app/PlatformComponents.h"
#include "backpack/InventoryInstaller.h"
#include "locks/widgets/Registration.h"
#include "objects/Registration.h"
#include "objects/input/InputRegistration.h"
#include "platform/assets/Assets.h"
#include "platform/audio/Audio.h"
#include "platform/core/Random.h"
#include "platform/di/Container.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/serial/SceneLoader.h"
#include "platform/ui/UiRoot.h"
#include "rooms/Registration.h"
#include "rooms/RoomsInstaller.h"
#include "rooms/helpers/RoomController.h"
#include "rooms/screen/Game.h"
#include "rooms/settings/RoomsData.h"
#include "rooms/signals/QuestSignal.h"
#include "services/advertising/AdvertiseManager.h"
#include "services/analytics/ActionList.h"
#include "services/analytics/AnalyticsSingle.h"
#include "shell/Registration.h"
#include "shell/audio/AudioPlayer.h"
#include "shell/audio/MusicPlayer.h"
#include "shell/gui/NavigationSignal.h"
#include "shell/gui/NavigationStackNoRoot.h"
#include "shell/gui/PrefabsFactory.h"
#include "shell/gui/WindowManager.h"
#include "shell/levelend/LevelEnd.h"
#include "shell/levels/Levels.h"
#include "shell/menu/Menu.h"
#include "shell/options/Options.h"
#include "shell/pause/Pause.h"
#include "shell/screens/Screens.h"
#include "shell/startup/CodePoint.h"

namespace ScreensTest {

struct RecordingAnalytics : Analytics::IAnalyticsProvider {
    std::vector<std::pair<std::string, std::string>> events; // name, payload JSON
    void SendConversion() override {}
    // Plain events are stored with an empty payload, so they share one list with the JSON events
    // and keep their order.
    void SendEvent(const std::string& name) override { events.emplace_back(name, ""); }
    void SendEventJson(const std::string& name, const Analytics::Node& node) override {
        events.emplace_back(name, node.ToJson());
    }
    int Count(const std::string& name) const {
        int n = 0;
        // The comparison yields 0 or 1, so the sum is the number of events with exactly this name,
        // whatever their payload.
        for (auto& e : events) n += e.first == name;
        return n;
    }
};

struct FakeBanner : Advertising::Interfaces::IBannerProvider {
    int shows = 0, hides = 0;
    // Holds the outcome of the latest call, while the counters also reveal repeated shows or
    // hides.
    bool visible = false;
    void Show(Advertising::Enums::BannerPosition, std::int32_t) override {
        ++shows;
        visible = true;
    }
    void Hide() override {
        ++hides;
        visible = false;
    }
    void Destroy() override {}
    std::int32_t GetBannerHeight() override { return 0; }
};

// Nothing ever loads: interstitials are due but never shown.
struct NoFullScreen : Advertising::Interfaces::IAdvertiseProvider {
    void Show(Advertising::Interfaces::ResultCallback cb) override {
        // Answers at once, inside the call, so a caller that waits for the result can go on; an
        // empty callback is skipped because calling it would throw.
        if (cb) cb(Advertising::Enums::Result::NoAdvertise);
    }
    // The callback is dropped without being called, so preloading never reports a result.
    void Preload(Advertising::Interfaces::ResultCallback) override {}
    bool IsReady() const override { return false; }
    Advertising::Enums::AdState GetState() const override { return Advertising::Enums::AdState::NotReady; }
};

// Hands out the same doubles on every call, so a test can read the banner's counters through this
// object after the game has used it.
struct FakeAds : Advertising::Interfaces::IAdvertiseController {
    std::shared_ptr<FakeBanner> banner = std::make_shared<FakeBanner>();
    std::shared_ptr<NoFullScreen> fullScreen = std::make_shared<NoFullScreen>();
    // Video and interstitial requests share one provider, and neither ever shows anything.
    std::shared_ptr<Advertising::Interfaces::IAdvertiseProvider> Video() override { return fullScreen; }
    std::shared_ptr<Advertising::Interfaces::IAdvertiseProvider> Interstitial() override { return fullScreen; }
    std::shared_ptr<Advertising::Interfaces::IBannerProvider> Banner() override { return banner; }
    // There is no native provider here, so callers receive a null pointer.
    std::shared_ptr<Advertising::Interfaces::INativeProvider> Native() override { return nullptr; }
};

// The game scene composed as the game composes it: window framework, audio players, inventory,
// input, rooms (thirty empty rooms), the game screen, the menu screens from the shipped view files,
// and the entry point opening the main menu. Advertising and analytics are recording doubles.
struct World {
    std::shared_ptr<Platform::MemoryPrefs> prefs = std::make_shared<Platform::MemoryPrefs>();
    std::shared_ptr<Platform::Random> random;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<FakeAds> ads = std::make_shared<FakeAds>();
    // The directory macro is a string literal joined to the path at compile time, so these tests
    // need the source tree's assets when they run.
    std::shared_ptr<Platform::Assets> assets = std::make_shared<Platform::Assets>(VAULTRY_SOURCE_DIR "/assets");
    std::shared_ptr<Platform::Audio> audio = std::make_shared<Platform::Audio>(Platform::AudioSettings{false});
    Platform::Input input;
    Platform::Camera camera{540, 960};
    Platform::Clock clock;
    // Constructed from the clock, so it must stay declared below it.
    Platform::Scene scene{clock};
    Platform::ComponentRegistry registry;
    std::shared_ptr<Platform::SceneLoader> loader = std::make_shared<Platform::SceneLoader>(registry);
    std::unique_ptr<Platform::Container> container = std::make_unique<Platform::Container>();
    std::shared_ptr<Platform::GameObject> game;
    // Raised by signal handlers that are connected before the container is built, so signals sent
    // during the build count too.
    int levelStarts = 0, levelEnds = 0;

    struct Options {
        std::uint64_t seed = 1;
        int width = 540, height = 960;
        // Receives the empty in-memory store first, so a test can begin with saved progress or
        // options already present.
        std::function<void(Platform::IPrefs&)> store = nullptr; // what the store holds before start
    };

    World() : World(Options{}) {}
    // The seed fixes the random sequence, so a test that depends on chance can be repeated; other
    // members use their default initialisers.
    explicit World(const Options& o) : random(std::make_shared<Platform::Random>(o.seed)) {
        // Comes before everything that might read the store, above all the components that look at
        // it when they wake.
        if (o.store) o.store(*prefs);
        // Analytics state is static and shared by all worlds in the process, so it is cleared
        // before this world's recorder is installed.
        Analytics::AnalyticsSingle::Reset();
        // Analytics gets a store of its own, so its entries do not appear among the game's
        // preferences. The lambda holds a copy of the shared pointer, which keeps the recorder
        // alive as long as the provider function exists.
        Analytics::AnalyticsSingle::Configure(std::make_shared<Platform::MemoryPrefs>(), [a = analytics] { return a; });
        Analytics::ActionList::Discard();

        audio->RegisterLoaders(*assets);
        // Registration has to precede instantiation, because the loader creates components from
        // the type names in the templates.
        Vaultry::App::RegisterPlatformComponents(registry, *assets);
        Tessel::RegisterObjectsComponents(registry);
        RegisterShellComponents(registry);
        RegisterWidgetComponents(registry);
        RegisterRoomsComponents(registry);
        Vaultry::RegisterMenuComponents(registry);

        // Built asleep, woken once injected, so that the players find their store when they wake.
        game = loader->Instantiate(scene, *GameScene(), nullptr, nullptr);
        // The tree is still inactive at this point, so the search behind this call passes true to
        // include inactive objects.
        auto root = UiRoot();
        root->SetScreenSize(o.width, o.height);
        // Must run before the injection loop below, which lets components resolve what is bound
        // here.
        Bind(root->gameObject().Self());

        // The scene's components receive their collaborators once everything is bound.
        std::vector<std::shared_ptr<Platform::Component>> all;
        // Components are gathered first and injected after the walk, so whatever injection creates
        // cannot alter the tree while it is being visited. Returning true continues into the
        // children.
        game->Visit([&](const Platform::GameObject& g) {
            for (auto& comp : g.Components()) all.push_back(comp);
            return true;
        });
        for (auto& comp : all) comp->Inject(*container);
        // Wakes the whole tree at once, after every gathered component has been injected.
        game->SetActive(true);
        Common::BindCodePoint<Vaultry::Ux::Menu>(*container);
        // Subscribed before Build so that no early level signal is missed. The handler captures
        // this world, so the connection is kept and cut in the destructor.
        _starts = container->Signals().Subscribe<Vaultry::Signals::QuestSignal::LevelStart>([this] { ++levelStarts; });
        _ends = container->Signals().Subscribe<Vaultry::Signals::QuestSignal::LevelEnd>([this] { ++levelEnds; });
        container->Build();
    }
    ~World() {
        // Cut first, while the container that owns the signal bus still exists, so nothing sent
        // during disposal touches the counters.
        _starts.Disconnect();
        _ends.Disconnect();
        // Disposal runs while the scene and its components are alive; only then is the container
        // freed and the scene taken down.
        container->Dispose();
        container.reset();
        // Loops over a copy, since each destruction shortens the scene's own list of roots.
        for (auto r : std::vector<std::shared_ptr<Platform::GameObject>>(scene.Roots())) scene.DestroyImmediate(*r);
        Analytics::AnalyticsSingle::Reset();
    }

    // The root is marked inactive, which keeps its five children and their components asleep until
    // the constructor activates it.
    static std::shared_ptr<const Platform::SceneTemplate> GameScene() {
        return Platform::SceneLoader::FromJson(
            "game.json", {{"name", "Game"},
                          {"active", false},
                          {"children",
                           {{{"name", "UI"}, {"components", {{{"type", "UiRoot"}}}}},
                            {{"name", "Sound"}, {"components", {{{"type", "AudioPlayer"}}}}},
                            {{"name", "Music"}, {"components", {{{"type", "MusicPlayer"}}}}},
                            {{"name", "Rooms"}, {"components", {{{"type", "GameRoom"}}}}},
                            {{"name", "Levels"}, {"components", {{{"type", "RoomController"}}}}}}}});
    }

    void Bind(Platform::Handle<Platform::GameObject> uiRoot) {
        using namespace Kestrel::Gui;
        auto& c = *container;
        // The lambdas below capture this plain pointer. It stays valid because the scene is
        // destroyed after the container that holds them.
        Platform::Scene* s = &scene;
        c.Signals().DeclareSignal<NavigationSignal::OnBack>();
        Vaultry::Installers::DeclareLevelSignals(c.Signals());
        // These instances are the world's own members, so a test sees the game's changes to them
        // directly through the fields.
        c.Bind<Platform::IPrefs>().FromInstance(prefs);
        c.Bind<Platform::Random>().FromInstance(random);
        c.Bind<Platform::Assets>().FromInstance(assets);
        c.Bind<Platform::Audio>().FromInstance(audio);
        c.Bind<Common::MusicPlayer::Settings>().FromInstance(std::make_shared<Common::MusicPlayer::Settings>());
        // The audio players are scene components, so the container looks them up in the scene
        // instead of constructing second ones.
        c.Bind<Common::AudioPlayer>().FromMethod(
            [s](Platform::Container&) { return s->FindObjectOfType<Common::AudioPlayer>(true).Lock(); });
        c.Bind<Common::MusicPlayer>().FromMethod(
            [s](Platform::Container&) { return s->FindObjectOfType<Common::MusicPlayer>(true).Lock(); });
        c.Bind<PrefabsFactory>().FromMethod([](Platform::Container& c) { return std::make_shared<PrefabsFactory>(c); });
        c.Bind<NavigationStackNoRoot>().FromNew();
        c.Bind<WindowManager>().FromMethod([](Platform::Container& c) {
            return std::make_shared<WindowManager>(c.Resolve<NavigationStackNoRoot>(), c.Resolve<PrefabsFactory>(),
                                                   c.Signals());
        });
        c.Bind<Advertising::AdvertiseManager>().FromInstance(std::make_shared<Advertising::AdvertiseManager>(ads));
        Backpack::InventoryInstaller::FromFile(VAULTRY_SOURCE_DIR "/assets/catalogue/Items.json").InstallBindings(c);
        Tessel::BindInput(c, input, camera);

        std::vector<std::shared_ptr<const Platform::SceneTemplate>> rooms;
        // Names count from one: i = 0 gives room1.json with Room1, and i = 29 gives room30.json
        // with Room30.
        for (int i = 0; i < 30; ++i)
            rooms.push_back(Platform::SceneLoader::FromJson(
                "room" + std::to_string(i + 1) + ".json",
                {{"name", "Room" + std::to_string(i + 1)}, {"components", {{{"type", "RoomScene"}}}}}));
        Vaultry::Installers::InstallRooms(c, scene,
                                          {std::make_shared<Vaultry::Settings::RoomsData>(rooms), loader});
        Vaultry::Installers::BindGameScreen(
            c, uiRoot, loader,
            Platform::SceneLoader::FromJson("game_view.json", {{"name", "Game"},
                                                               {"components",
                                                                {{{"type", "RectTransform"}, {"_stretch", true}},
                                                                 {{"type", "Ui.Game"}}}}}));
        c.Bind<Vaultry::Ux::Game::Transitions>().FromMethod([](Platform::Container& c) {
            auto windows = c.Resolve<WindowManager>();
            // The pause signal comes from the window manager and so opens the pause window. The
            // tips signal is made directly and has no listener here, so firing it does nothing.
            return std::make_shared<Vaultry::Ux::Game::Transitions>(
                windows->Window<Vaultry::Ux::Pause>(), std::make_shared<OpenSignal<Vaultry::Ux::Tips>>());
        });
        Vaultry::InstallScreens(c, uiRoot, loader,
                                Vaultry::ScreenViews::FromDirectory(VAULTRY_SOURCE_DIR "/assets/views"));
    }

    // ---- looking at the game ----

    std::shared_ptr<Platform::UiRoot> UiRoot() const { return scene.FindObjectOfType<Platform::UiRoot>(true).Lock(); }
    Kestrel::Gui::NavigationStackNoRoot& Stack() { return *container->Resolve<Kestrel::Gui::NavigationStackNoRoot>(); }
    template <class T>
    std::shared_ptr<T> Get() {
        return container->Resolve<T>();
    }
    template <class T>
    bool OnTop() {
        // Both sides are compared as interface pointers, since a controller's own address may
        // differ from that of its interface part.
        return Stack().Top().get() == static_cast<Kestrel::Gui::IUx*>(Get<T>().get());
    }
    Vaultry::Helpers::RoomController& Rooms() { return *Get<Vaultry::Helpers::RoomController>(); }
    bool RoomLoaded() const {
        // Searches the scene rather than resolving, so a missing controller gives false instead of
        // an error; otherwise the answer is whether a current room is set.
        auto rooms = scene.FindObjectOfType<Vaultry::Helpers::RoomController>(true).Lock();
        return rooms && static_cast<bool>(rooms->CurrentRoom());
    }

    // ---- playing ----

    void Frame() {
        // A fixed step of a sixtieth of a second makes timing independent of the machine: 60 calls
        // advance the clock by about one second.
        clock.Advance(1.0f / 60);
        container->Tick();
        scene.Update();
        // Comes last, so objects marked for destruction during the update are gone before the test
        // looks at the scene.
        scene.ProcessDestroyed();
    }
    // A press and a release on the widget's centre, one frame each, through the UI root's hit test.
    void Tap(const Platform::GameObject& widget) {
        auto root = UiRoot();
        // Computed once before the press, so the release lands on the same point even if the press
        // moves or removes the widget.
        Platform::Vec2 at = root->ScreenCenter(widget);
        root->ProcessPointer({at, true, true, false});
        Frame();
        root->ProcessPointer({at, false, false, true});
        Frame();
    }
    template <class W>
    void Tap(const Platform::Handle<W>& widget) {
        auto w = widget.Lock();
        // On failure this leaves only the current function, not the calling test, which goes on
        // with its next statement.
        ASSERT_TRUE(w) << "no widget to tap";
        Tap(w->gameObject());
    }

private:
    // Kept so that the destructor can disconnect both handlers before the container is disposed.
    Platform::Connection _starts, _ends;
};

} // namespace ScreensTest
