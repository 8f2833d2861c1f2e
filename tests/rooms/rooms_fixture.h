/*
 * Builds the game scene's rooms in memory for tests, with real inventory, input and room logic,
 * and with fakes where advertising, analytics and the wall clock would be. The constructor
 * registers component types and resets the analytics state; a test then calls Compose once, which
 * creates the scene from JSON, fills the container, injects the components and wakes the scene.
 * After that Frame and Run move the game forward. Level signals, full-screen advertisements and
 * menu openings all land in one timeline, so a test can check their order across systems, and Take
 * empties it between steps.
 */
#pragma once
#include <gtest/gtest.h>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include <nlohmann/json.hpp>
#include "../platform/helpers/LogCapture.h"
#include "app/PlatformComponents.h"
#include "backpack/InventoryInstaller.h"
#include "backpack/containers/CellContainer.h"
#include "backpack/containers/StackContainer.h"
#include "backpack/things/ThingTypeCodec.h"
#include "locks/widgets/Registration.h"
#include "objects/Registration.h"
#include "objects/input/InputController.h"
#include "objects/input/InputRegistration.h"
#include "objects/interactables/ItemInstance.h"
#include "platform/assets/Assets.h"
#include "platform/core/JsonText.h"
#include "platform/di/Container.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/serial/SceneLoader.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiRoot.h"
#include "rooms/Registration.h"
#include "rooms/RoomsInstaller.h"
#include "rooms/gameplay/GameRoom.h"
#include "rooms/helpers/RoomController.h"
#include "rooms/settings/RoomsData.h"
#include "rooms/signals/QuestSignal.h"
#include "services/advertising/AdvertiseManager.h"
#include "services/analytics/ActionList.h"
#include "services/analytics/AnalyticsSingle.h"
#include "shell/Registration.h"
#include "shell/audio/AudioPlayer.h"
#include "shell/gui/Bindings.h"
#include "shell/gui/NavigationSignal.h"
#include "shell/gui/NavigationStackNoRoot.h"
#include "shell/gui/PrefabsFactory.h"
#include "shell/gui/WindowManager.h"

namespace RoomsTest {

using nlohmann::json;
using Advertising::Enums::AdState;
using Advertising::Enums::BannerPosition;
using Advertising::Enums::Result;
using Vaultry::Helpers::RoomController;
using Vaultry::Signals::QuestSignal;

inline const std::filesystem::path kAssets = std::filesystem::path(VAULTRY_SOURCE_DIR) / "assets";

// Everything that happens, in order: signals, advertisements, menu openings.
using Timeline = std::vector<std::string>;

// Calls back from inside Show, so the result is known before Show returns. With `ready` set to
// false it still counts the show and enters it in the timeline, but answers NoAdvertise. It refers
// to the timeline without owning it, so the timeline must outlive it.
struct FakeFullscreen : Advertising::Interfaces::IAdvertiseProvider {
    explicit FakeFullscreen(Timeline& t) : timeline(t) {}
    Timeline& timeline;
    bool ready = true;
    int shows = 0;
    void Show(Advertising::Interfaces::ResultCallback cb) override {
        ++shows;
        // FakeAds uses this type for video as well, so a video show is entered under the same
        // word; the separate `shows` counters tell the two apart.
        timeline.push_back("interstitial");
        if (cb) cb(ready ? Result::Success : Result::NoAdvertise);
    }
    void Preload(Advertising::Interfaces::ResultCallback cb) override {
        if (cb) cb(Result::Success);
    }
    bool IsReady() const override { return ready; }
    AdState GetState() const override { return ready ? AdState::Ready : AdState::NotReady; }
};

// Keeps each Show in order with its arguments. Hide only adds to a counter and removes nothing, so
// the size of `shows` is the number of calls and not whether a banner is visible.
struct FakeBanner : Advertising::Interfaces::IBannerProvider {
    std::vector<std::pair<BannerPosition, int>> shows;
    int hides = 0;
    void Show(BannerPosition p, std::int32_t scene) override { shows.emplace_back(p, scene); }
    void Hide() override { ++hides; }
    void Destroy() override {}
    std::int32_t GetBannerHeight() override { return 150; }
};

// Both full-screen fakes write to the one timeline but keep their own counters and readiness.
// There is no native provider, so code under test gets null for it.
struct FakeAds : Advertising::Interfaces::IAdvertiseController {
    explicit FakeAds(Timeline& t) : interstitial(std::make_shared<FakeFullscreen>(t)), video(std::make_shared<FakeFullscreen>(t)) {}
    std::shared_ptr<FakeFullscreen> interstitial, video;
    std::shared_ptr<FakeBanner> banner = std::make_shared<FakeBanner>();
    std::shared_ptr<Advertising::Interfaces::IAdvertiseProvider> Video() override { return video; }
    std::shared_ptr<Advertising::Interfaces::IAdvertiseProvider> Interstitial() override { return interstitial; }
    std::shared_ptr<Advertising::Interfaces::IBannerProvider> Banner() override { return banner; }
    std::shared_ptr<Advertising::Interfaces::INativeProvider> Native() override { return nullptr; }
};

// `events` and `nodes` grow together, so the same index means the same event in both. That is why
// an event without data still adds an empty text and an empty node.
struct RecordingAnalytics : Analytics::IAnalyticsProvider {
    std::vector<std::pair<std::string, std::string>> events; // name, JSON text (integers are quoted there)
    std::vector<Analytics::Node> nodes;
    void SendConversion() override {}
    void SendEvent(const std::string& name) override {
        events.emplace_back(name, "");
        nodes.emplace_back();
    }
    void SendEventJson(const std::string& name, const Analytics::Node& node) override {
        events.emplace_back(name, node.ToJson());
        nodes.push_back(node);
    }
};

// Moves only when a test or Run changes `now`, so waits measured on the wall clock come out the
// same each time.
struct ManualClock : Vaultry::Helpers::IWallClock {
    double now = 1'700'000'000.0;
    double Now() const override { return now; }
};

// The defaults describe an ordinary thing that is used, builds nothing and takes a cell to itself.
// A build component names in `builds` the uid of what it makes, as lens and handle both name the
// magnifier.
inline Backpack::Item Thing(const std::string& uid, const std::string& icon, Backpack::ThingUse use = Backpack::ThingUse::Use,
                            const std::string& builds = "", bool stackable = false, int stackSize = 1) {
    Backpack::Item item(uid);
    item.Icon = icon;
    item.Use = use;
    item.ItemForBuild = builds;
    item.Parametres.Stackable = stackable;
    item.Parametres.StackSize = stackSize;
    return item;
}

// The things the tests use: two keys, a gear, coins, and lens + handle that build a magnifier.
inline std::shared_ptr<Backpack::Items> Catalogue() {
    using Backpack::ThingUse;
    auto items = std::make_shared<Backpack::Items>();
    items->List = {Thing("key_brass", "Icons/key_brass"),
                   Thing("key_silver", "Icons/key_silver"),
                   Thing("gear", "Icons/gear"),
                   Thing("coin", "Icons/coin", ThingUse::Use, "", true, 10),
                   Thing("lens", "Icons/lens", ThingUse::Build, "magnifier"),
                   Thing("handle", "Icons/handle", ThingUse::Build, "magnifier"),
                   Thing("magnifier", "Icons/magnifier")};
    // The list is filled in code and not by a loader, so the step that follows loading has to be
    // called by hand, after the list is complete.
    items->OnAfterLoad();
    return items;
}

// The rooms part of the game scene: the controller with the shared backdrop under the room
// holder, and the fade in front of the room.
inline json RoomsObject() {
    // The reference paths begin at "Rooms" because they are resolved from the Game object that
    // Compose puts this one under. The sorting orders -40 to -37 stack wall, floor, door and
    // plinths from back to front, and the fade at 1000 lies over them. Renaming an object here
    // means changing the paths that point to it.
    return Platform::ParseJson(R"({
      "name": "Rooms",
      "components": [{"type": "RoomController", "_fade": "Rooms/Fade", "_debug": false, "_startRoom": 1}],
      "children": [
        {"name": "Room", "components": [{"type": "GameRoom"}], "children": [
          {"name": "Background",
           "components": [{"type": "RoomBackground", "_wall": "Rooms/Room/Background/Wall",
                           "_floor": "Rooms/Room/Background/Floor", "_door": "Rooms/Room/Background/Door",
                           "_plinthLeft": "Rooms/Room/Background/PlinthLeft",
                           "_plinthRight": "Rooms/Room/Background/PlinthRight"}],
           "children": [
             {"name": "Wall", "components": [{"type": "SpriteRenderer", "_sortingOrder": -40}]},
             {"name": "Floor", "position": [0, -6.5, 0], "components": [{"type": "SpriteRenderer", "_sortingOrder": -39}]},
             {"name": "Door", "position": [0, -0.2, 0], "components": [{"type": "SpriteRenderer", "_sortingOrder": -38}]},
             {"name": "PlinthLeft", "position": [-3.75, -3.85, 0], "scale": 0.9,
              "components": [{"type": "SpriteRenderer", "_sortingOrder": -37}]},
             {"name": "PlinthRight", "position": [3.75, -3.85, 0], "scale": 0.9,
              "components": [{"type": "SpriteRenderer", "_sortingOrder": -37, "_flipX": true}]}
           ]}
        ]},
        {"name": "Fade", "scale": [80, 130, 1],
         "components": [{"type": "SpriteRenderer", "_sprite": "UI/fade", "_color": "#000000", "_sortingOrder": 1000},
                        {"type": "Fade"}]}
      ]
    })");
}

inline std::string RoomFile(const std::string& name) { return (kAssets / "rooms/test" / (name + ".json")).string(); }

// 30 levels alternating the two test rooms (A on even indexes).
inline std::vector<std::string> ThirtyLevels() {
    std::vector<std::string> files;
    // Index 0 is room A, 1 is room B, 2 is A again, so going to the next level always changes the
    // room file.
    for (int i = 0; i < 30; ++i) files.push_back(RoomFile(i % 2 == 0 ? "room_a" : "room_b"));
    return files;
}

// The game scene's composition for rooms: the real container, the inventory, input, the rooms
// installer, fakes for advertising and analytics, a simulated clock and a manual wall clock.
class RoomsFixture : public ::testing::Test {
protected:
    // Declared first, so it is created before the other members and destroyed after them.
    TestHelpers::LogCapture logs;
    // Several members below are built from earlier ones: scene and tweens from the clock, the
    // advertising fakes from this timeline, the loader from the registry. Changing the order would
    // hand them objects that do not exist yet.
    Timeline timeline;
    Platform::Clock clock;
    Platform::Scene scene{clock};
    std::shared_ptr<Platform::Tweens> tweens = std::make_shared<Platform::Tweens>(clock);
    std::shared_ptr<Platform::Assets> assets = std::make_shared<Platform::Assets>(kAssets);
    std::shared_ptr<Platform::MemoryPrefs> prefs = std::make_shared<Platform::MemoryPrefs>();
    std::shared_ptr<ManualClock> wall = std::make_shared<ManualClock>();
    std::shared_ptr<FakeAds> ads = std::make_shared<FakeAds>(timeline);
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<Backpack::Items> items = Catalogue();
    Platform::Input input;
    Platform::Camera camera{540, 960};
    Platform::ComponentRegistry registry;
    std::shared_ptr<Platform::SceneLoader> loader = std::make_shared<Platform::SceneLoader>(registry);
    std::unique_ptr<Platform::Container> container = std::make_unique<Platform::Container>();
    // The rooms, the game object and the UI root stay null until Compose runs, so the helpers that
    // use them must not be called earlier.
    std::shared_ptr<Vaultry::Settings::RoomsData> rooms;
    std::shared_ptr<Platform::GameObject> game;
    std::shared_ptr<Platform::GameObject> uiRoot;
    int menuOpened = 0;

    RoomsFixture() {
        Vaultry::App::RegisterPlatformComponents(registry, *assets);
        RegisterShellComponents(registry);
        Tessel::RegisterObjectsComponents(registry);
        RegisterWidgetComponents(registry);
        RegisterRoomsComponents(registry);
        Backpack::InstallCatalogueCheck(*loader, items);
        // Makes a template that names a missing sprite fail on loading, where the path is still
        // known. The lambda holds its own share of the assets, so they live as long as the loader
        // keeps the check.
        loader->SetCheck("sprite", [a = assets](const std::string& path, Platform::LoadContext& ctx) {
            if (!a->HasSprite(path)) ctx.Fail("no sprite '" + path + "'");
        });

        // Analytics state is static and shared by all tests in the process, so it is cleared here
        // and again in the destructor. Otherwise events or the recorder of one test would reach
        // the next.
        Analytics::AnalyticsSingle::Reset();
        Analytics::AnalyticsSingle::Configure(std::make_shared<Platform::MemoryPrefs>(), [a = analytics] { return a; });
        Analytics::ActionList::Discard();
    }

    ~RoomsFixture() override {
        // The container goes first, while the scene objects that its services may refer to still
        // exist.
        if (container) container->Dispose();
        container.reset();
        // Works on a copy, since destroying a root changes the list being walked. If a derived
        // TearDown has already destroyed the roots, the loop does nothing.
        for (auto r : std::vector<std::shared_ptr<Platform::GameObject>>(scene.Roots())) scene.DestroyImmediate(*r);
        Analytics::AnalyticsSingle::Reset();
        Analytics::AnalyticsSingle::Configure(nullptr, {});
        Analytics::ActionList::Discard();
    }

    // Extra bindings go in before the scene is injected (the game screen adds its own).
    virtual void BindMore(Platform::Container&) {}

    // Builds the scene and the container; call once per test, after setting prefs or options.
    void Compose(std::vector<std::string> levels = ThirtyLevels(), std::function<void(json&)> editRooms = nullptr) {
        rooms = std::make_shared<Vaultry::Settings::RoomsData>(std::move(levels));
        // Inactive until injected, so that nothing wakes before its collaborators are in place.
        json gameDoc = {{"name", "Game"}, {"active", false}, {"children", json::array()}};
        json roomsObject = RoomsObject();
        // The caller can change the JSON here, before anything is created from it.
        if (editRooms) editRooms(roomsObject);
        gameDoc["children"].push_back(roomsObject);
        gameDoc["children"].push_back({{"name", "Audio"}, {"components", {{{"type", "AudioPlayer"}}}}});
        gameDoc["children"].push_back({{"name", "UI"}, {"components", {{{"type", "UiRoot"}}}}});
        game = loader->Instantiate(scene, *Platform::SceneLoader::FromJson("game.json", gameDoc), nullptr, nullptr);
        uiRoot = game->Find("UI")->shared_from_this();
        Platform::UseAssets(*uiRoot->GetComponent<Platform::UiRoot>(), assets);

        auto& c = *container;
        c.Bind<Platform::IPrefs>().FromInstance(prefs);
        c.Bind<Platform::Tweens>().FromInstance(tweens);
        c.Bind<Platform::Assets>().FromInstance(assets);
        c.Signals().DeclareSignal<Kestrel::Gui::NavigationSignal::OnBack>();
        Vaultry::Installers::DeclareLevelSignals(c.Signals());
        c.Bind<Kestrel::Gui::PrefabsFactory>().FromMethod(
            [](Platform::Container& c) { return std::make_shared<Kestrel::Gui::PrefabsFactory>(c); });
        c.Bind<Kestrel::Gui::NavigationStackNoRoot>().FromNew();
        c.Bind<Kestrel::Gui::WindowManager>().FromMethod([](Platform::Container& c) {
            return std::make_shared<Kestrel::Gui::WindowManager>(c.Resolve<Kestrel::Gui::NavigationStackNoRoot>(),
                                                                 c.Resolve<Kestrel::Gui::PrefabsFactory>(), c.Signals());
        });
        Backpack::InventoryInstaller(items).InstallBindings(c);
        Tessel::BindInput(c, input, camera);
        c.Bind<Advertising::AdvertiseManager>().FromInstance(std::make_shared<Advertising::AdvertiseManager>(ads));
        // The player is a component in the scene, so the existing one is bound instead of letting
        // the container make another.
        c.Bind<Common::AudioPlayer>().FromInstance(game->Find("Audio")->GetComponent<Common::AudioPlayer>().Lock());
        c.Bind<Vaultry::Helpers::IWallClock>().FromInstance(wall);
        // The menu opening is recorded instead of opening a menu screen.
        auto menu = std::make_shared<Kestrel::Gui::OpenSignal<Vaultry::Ux::Menu>>();
        menu->Listen([this] {
            ++menuOpened;
            timeline.push_back("menu");
        });
        c.Bind<RoomController::Transitions>().FromInstance(std::make_shared<RoomController::Transitions>(menu));
        Vaultry::Installers::InstallRooms(c, scene, {rooms, loader});
        // Runs after the shared bindings, so an override can build on them, and before injection,
        // so components can receive what it adds.
        BindMore(c);

        // Subscribed before the scene wakes, so signals raised while it starts are recorded as
        // well.
        c.Signals().Subscribe<QuestSignal::LevelEnd>([this] { timeline.push_back("LevelEnd"); });
        c.Signals().Subscribe<QuestSignal::LevelStart>([this] { timeline.push_back("LevelStart"); });

        std::vector<std::shared_ptr<Platform::Component>> all;
        // Components are gathered first and injected afterwards, so that injection never runs
        // while the tree is being walked. Returning true keeps the visit going.
        game->Visit([&](const Platform::GameObject& g) {
            for (auto& comp : g.Components()) all.push_back(comp);
            return true;
        });
        // Injection, then Build, then activation: components wake only once their collaborators
        // are set and the container is ready.
        for (auto& comp : all) comp->Inject(c);
        c.Build();
        game->SetActive(true);
    }

    // The shared pointer from Resolve is gone when this returns, so the reference is good only as
    // long as the container holds the object.
    RoomController& Controller() { return *container->Resolve<RoomController>(); }
    Backpack::StackContainer& Inventory() { return *container->Resolve<Backpack::StackContainer>(); }
    Platform::GameObject& RoomHolder() { return *game->Find("Rooms/Room"); }
    Platform::SpriteRenderer& Renderer(const std::string& path) {
        return *game->Find(path)->GetComponent<Platform::SpriteRenderer>();
    }

    // One frame in the engine's order.
    void Frame(float dt = 1.0f / 60) {
        // Input comes first so that the whole frame sees one pointer state, and the clock moves
        // before anything that reads time. The UI handles the pointer before the container's tick,
        // then scene and tweens advance. Destroyed objects are cleared last, so nothing vanishes
        // from the tree halfway through a frame.
        input.Update();
        clock.Advance(dt);
        if (auto root = uiRoot->GetComponent<Platform::UiRoot>()) root->ProcessPointer(Platform::PointerFrom(input));
        container->Tick();
        scene.Update();
        tweens->Advance();
        scene.ProcessDestroyed();
    }
    // Frames covering `seconds` of game time (and as much wall time).
    void Run(float seconds) {
        const float dt = 1.0f / 60;
        // Rounds up to whole frames: 0.02 s takes two frames of 1/60 s, and zero takes none. The
        // wall clock moves here and not in Frame, so calling Frame directly leaves wall time
        // standing still.
        for (float t = 0; t < seconds; t += dt) {
            wall->now += dt;
            Frame(dt);
        }
    }

    // The events recorded since the last call.
    Timeline Take() {
        Timeline t = std::move(timeline);
        // A moved-from vector has no promised content, so it is cleared explicitly before being
        // used again.
        timeline.clear();
        return t;
    }
    std::vector<std::pair<std::string, std::string>> TakeEvents() {
        auto e = std::move(analytics->events);
        analytics->events.clear();
        // The nodes are dropped with the events to keep the two lists in step, so a test that
        // needs them must read them before this call.
        analytics->nodes.clear();
        return e;
    }
    // Matches any part of the text, so a short `part` may also hit an unrelated problem in the
    // log.
    bool LoggedError(const std::string& part) const {
        for (auto& l : logs.Problems())
            if (l.Text.find(part) != std::string::npos) return true;
        return false;
    }
    // Rooms under the holder (besides the shared backdrop), counted as the frame leaves them.
    int RoomCount() {
        int n = 0;
        // A destroyed room can stay among the children until the frame ends, so it is left out
        // here. During a level change, an old room already marked destroyed beside a new one
        // counts as 1.
        for (auto& c : RoomHolder().Children())
            if (c->Name() != "Background" && !c->IsDestroyed()) ++n;
        return n;
    }
};

} // namespace RoomsTest
