#include "app/Game.h"
#include "platform/serial/SceneTemplate.h"
#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include "app/AssetCheck.h"
#include "app/DevReload.h"
#include "app/PlatformComponents.h"
#include "app/RoomProbe.h"
#include "app/demo/DemoModules.h"
#include "backpack/InventoryInstaller.h"
#include "hints/Registration.h"
#include "hints/tips/Tips.h"
#include "hints/tips/TipsData.h"
#include "backpack/things/Items.h"
#include "localization/LocalizationFile.h"
#include "localization/LocalizationManager.h"
#include "localization/LocalizationInstaller.h"
#include "localization/ViewTextCheck.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"
#include "services/advertising/AdvertiseManager.h"
#include "services/advertising/adsdk/AdSDKController.h"
#include "services/analytics/AnalyticsSingle.h"
#include "services/analytics/AnalyticsStepAction.h"
#include "objects/Registration.h"
#include "locks/Registration.h"
#include "locks/widgets/Registration.h"
#include "platform/log/Log.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/GlowOutline.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/RendererCanvas.h"
#include "platform/ui/UiInput.h"
#include "backpack/containers/CellContainer.h"
#include "backpack/things/ThingTypeCodec.h"
#include "rooms/Registration.h"
#include "services/ModuleRegistration.h"
#include "rooms/feel/FeelInstaller.h"
#include "rooms/feel/LevelMoments.h"
#include "rooms/gameplay/RoomBackground.h"
#include "rooms/helpers/RoomController.h"
#include "rooms/hotspots/Hotspots.h"
#include "rooms/screen/Game.h"
#include "shell/Registration.h"
#include "shell/installers/VaultryInstaller.h"
#include "shell/installers/VaultrySettings.h"
#include "shell/gui/NavigationSignal.h"
#include "shell/gui/NavigationStackNoRoot.h"
#include "shell/loading/ProgressBar.h"
#include "shell/menu/Menu.h"
#include "shell/startup/SceneLoading.h"

namespace Vaultry::App {

using namespace Platform;

namespace {
// A non-owning shared pointer to something the engine owns and that outlives the container.
template <class T>
std::shared_ptr<T> Borrow(T& t) {
    return std::shared_ptr<T>(&t, [](T*) {});
}

EngineSettings ToEngineSettings(const Options& o) {
    EngineSettings s;
    s.assetDir = o.assetDir;
    s.dataDir = o.dataDir;
    s.headless = o.headless;
    s.simTime = o.simTime;
    s.width = o.width;
    s.height = o.height;
    s.renderPath = o.renderer == "gpu"        ? RenderPath::Gpu
                   : o.renderer == "software" ? RenderPath::Software
                                              : RenderPath::Auto;
    s.drawHeadless = o.drawHeadless;
    s.seeded = o.seed.has_value();
    s.seed = o.seed.value_or(0);
    s.restoreGeometry = !o.sizeGiven;
    return s;
}

// Every sprite path a scene file names (the "_sprite" fields of its components).
void CollectSprites(const nlohmann::json& j, std::vector<std::string>& out) {
    if (j.is_object()) {
        for (auto& [k, v] : j.items()) {
            if (k == "_sprite" && v.is_string()) {
                if (std::find(out.begin(), out.end(), v.get<std::string>()) == out.end()) out.push_back(v.get<std::string>());
            } else {
                CollectSprites(v, out);
            }
        }
    } else if (j.is_array()) {
        for (auto& v : j) CollectSprites(v, out);
    }
}

void RegisterGameComponents(ComponentRegistry& reg, Assets& assets) {
    RegisterPlatformComponents(reg, assets);
    Tessel::RegisterObjectsComponents(reg);
    RegisterWidgetComponents(reg);
    Analytics::AnalyticsStepAction::RegisterType(reg);
    RegisterShellComponents(reg);
    RegisterMenuComponents(reg);
    RegisterLoadingComponents(reg);
    RegisterRoomsComponents(reg);
    RegisterLockComponents(reg);
    RegisterHintsComponents(reg);
    RegisterModuleComponents(reg);
}

// Scene files that name a sprite or a sound the assets lack, or a thing missing from the catalogue,
// fail to load with the file, the object and the field.
void InstallAssetChecks(SceneLoader& loader, const Assets& assets, std::shared_ptr<const Backpack::Items> items) {
    loader.SetCheck("sprite", [a = &assets](const std::string& path, LoadContext& ctx) {
        if (!a->HasSprite(path)) ctx.Fail("no sprite '" + path + "'");
    });
    loader.SetCheck("sound", [a = &assets](const std::string& path, LoadContext& ctx) {
        bool found = false;
        try {
            found = a->FindFile("sounds", path, {".wav", ".ogg"}).has_value();
        } catch (const std::exception&) {
        }
        if (!found) ctx.Fail("no sound '" + path + "'");
    });
    if (items) Backpack::InstallCatalogueCheck(loader, std::move(items));
}

std::string CataloguePath(const std::string& assetDir) {
    return (std::filesystem::path(assetDir) / "catalogue/Items.json").string();
}
} // namespace

void RegisterAllComponents(ComponentRegistry& registry, Assets& assets) { RegisterGameComponents(registry, assets); }
void InstallGameLoadChecks(SceneLoader& loader, const Assets& assets, std::shared_ptr<const Backpack::Items> items) {
    InstallAssetChecks(loader, assets, std::move(items));
}

// The game scene "loads" in steps across frames: first the sprites it needs are rasterised (the
// progress bar follows them), then, once activation is allowed, the scene is composed.
class Game::LoadOperation : public Common::ILoadOperation {
public:
    std::vector<std::string> sprites;
    size_t done = 0;
    bool allowed = false;
    float Progress() const override {
        if (sprites.empty()) return 0.95f;
        return 0.95f * static_cast<float>(done) / static_cast<float>(sprites.size());
    }
    void AllowActivation() override { allowed = true; }
};

struct Game::StartFiles {
    std::future<Kestrel::Localization::LocalizationInstaller> texts;
    std::future<Installers::VaultrySettings> settings;
};

Game::Game(const Options& options) : _options(options) {
    Platform::DebugLog::SetEnabled(options.debugLog);
    Log::Info("Assets from " + options.assetDir);
    EngineSettings engineSettings = ToEngineSettings(options);
    // The start screen's pictures are decoded while the window opens; Start loads them from there.
    try {
        _startScene = SceneLoader::ReadFile(StartScenePath());
        CollectSprites(_startScene->doc, engineSettings.firstSprites);
    } catch (const std::exception&) {
        // Start reads the file again and reports what is wrong with it.
    }
    // The texts table, the largest file read before the first frame, is parsed on a worker while
    // the window opens and the loading screen is made; so are the game scene's settings and the
    // views they name, wanted when the menu first shows. The engine says when workers may start.
    _engine = std::make_unique<Engine>(engineSettings, [&] {
        _startFiles = std::make_unique<StartFiles>();
        _startFiles->texts = std::async(
            std::launch::async, [dir = options.assetDir, settings = Kestrel::Localization::LocalizationInstaller::Settings{
                                                             options.language, CurrentSystemLanguage()}] {
                return Kestrel::Localization::LocalizationInstaller::Load(dir, settings);
            });
        _startFiles->settings = std::async(std::launch::async,
                                           [dir = options.assetDir] { return Installers::VaultrySettings::LoadFiles(dir); });
    });
    Log::Info("Renderer: " + _engine->Renderer().Description() + (options.headless ? ", headless" : ""));
    // The loading screen runs unpaced: the menu's first frame comes as soon as it can.
    _engine->SetPacing(false);
    RegisterGameComponents(_engine->Registry(), _engine->Assets());
    _items = Backpack::Items::LoadFile(CataloguePath(options.assetDir));
    InstallAssetChecks(_engine->Loader(), _engine->Assets(), _items);
    _canvas = std::make_unique<RendererCanvas>(_engine->Renderer());
    _fonts = std::make_shared<Fonts>();

    Platform::Native::Desktop::HostSettings host;
    host.ads = options.ads == "nofill"    ? Platform::Native::Desktop::AdsMode::NoFill
               : options.ads == "offline" ? Platform::Native::Desktop::AdsMode::Offline
                                          : Platform::Native::Desktop::AdsMode::Fill;
    host.adDelay = options.adDelay;
    host.adLength = options.adLength;
    if (!options.installedApps.empty()) host.TryApply("--installed-apps", options.installedApps);
    if (options.demoModules) {
        _demo = std::make_unique<DemoModules>(options.assetDir, options.dataDir);
        host.nativeAdsFile = _demo->NativeAdsFile().string();
    }
    _sdk = std::make_unique<DesktopSdk>(host, options.dataDir, options.assetDir, _engine->Clock());
    if (_demo) _demo->Bind(*_engine, _fonts, options.ads == "offline");
    Analytics::AnalyticsSingle::Configure(_engine->PrefsPtr());
    BuildAdOverlay();
    if (options.dev) _reloader = std::make_unique<RoomReloader>(*_engine, _fonts);

    Engine& e = *_engine;
    e.onFrameStart.push_back([this] {
        _sdk->DeliverMessages(_engine->Scene());
        if (_script) _script->Step();
        // Scripts count frames and scene loads go on across frames: neither waits for events.
        if (_script || _pendingLoad || !_sceneToLoad.empty() || WarmUpPending()) _engine->StayAwake();
    });
    e.onTick.push_back([this] {
        _sdk->Update();
        FindUiRoot();
        if (auto root = _uiRoot.Lock()) {
            root->SetScreenSize(_engine->Window().Width(), _engine->Window().Height());
            root->ProcessPointer(PointerFrom(_engine->Input()));
        }
        // Esc (the phone's back key) closes the top screen.
        if (_container && _engine->Input().BackPressed())
            _container->Signals().Fire<Kestrel::Gui::NavigationSignal::OnBack>();
        if (_container) _container->Tick();
        TickHotspots();
        if (_reloader) _reloader->Tick(_container.get());
        if (_demo) _demo->Tick(*_engine);
    });
    e.onLateUpdate.push_back([this] {
        UpdateAdOverlay();
        // A scene switch asked for during the frame happens between frames, and never before the
        // start scene has been seen once: a quick load shows the logo and the bar, not a blank frame.
        if (!_startPresented) return;
        if (_pendingLoad && _pendingLoad->allowed) {
            _pendingLoad.reset();
            LoadGameScene();
        } else if (_pendingLoad && _nextScreens && !_nextScreens->Ready() && !_options.simTime) {
            // The first screens' pictures are still on the workers: the bar waits for them. (On
            // the simulated clock the frame waits instead, so that no game time passes meanwhile.)
        } else if (_pendingLoad && _pendingLoad->done < _pendingLoad->sprites.size()) {
            FinishNextScreens();
            // Rasterise a few sprites per frame so the progress bar moves.
            size_t end = std::min(_pendingLoad->sprites.size(), _pendingLoad->done + 8);
            std::vector<std::string> batch(_pendingLoad->sprites.begin() + _pendingLoad->done,
                                           _pendingLoad->sprites.begin() + end);
            try {
                _engine->Assets().Preload(batch);
            } catch (const std::exception& ex) {
                Log::Error(ex.what());
            }
            _pendingLoad->done = end;
        }
        if (!_sceneToLoad.empty()) {
            _sceneToLoad.clear();
            LoadGameScene();
        }
        WarmUpStep();
    });
    e.onDrawBackdrop.push_back([this] {
        // A window wider (or taller) than the game's shape: the bars show the room's backdrop, or
        // the menu's background on the other screens, darkened and blurred.
        Platform::ScreenRect keep = _engine->Camera().Viewport();
        std::shared_ptr<Platform::Sprite> picture;
        auto rooms = Rooms();
        auto room = rooms ? rooms->CurrentRoom().Lock() : nullptr;
        if (room && room->gameObject().ActiveInHierarchy())
            if (auto background = _engine->Scene().FindObjectOfType<Gameplay::RoomBackground>(true).Lock())
                if (auto wall = background->_wall.Lock()) picture = wall->GetSprite();
        if (!picture) picture = _engine->Assets().TryLoadSprite("UI/menu_background");
        if (picture) _engine->Renderer().DrawBackdrop(*picture, keep, {0.42f, 0.42f, 0.46f, 1});
    });
    e.onDrawUi.push_back([this] {
        DrawHotspots(); // over the room, under the screens
        if (auto root = _uiRoot.Lock()) root->Draw(*_canvas);
        if (_demo) _demo->Draw(*_canvas);
    });
    e.onDrawOverlay.push_back([this] {
        if (_reloader) _reloader->Draw(*_canvas);
        if (auto root = _adRoot.Lock()) root->Draw(*_canvas);
    });
    e.onFrameEnd.push_back([this] {
        _startPresented = true;
        for (auto& f : _screenshots)
            if (!_engine->Renderer().Screenshot(f)) _screenshotFailed = true;
        _screenshots.clear();
        if (InGameScene()) {
            _engine->SetPacing(true);
            // The sound device opens once the game scene's first frame (the menu) is up; its
            // music starts as soon as the device is open.
            _engine->Audio().OpenInBackground();
            // From the game scene's first frame on, large textures let go of are kept for the next
            // pictures of their size; the start's own (its loading screen) are freed for good.
            _engine->Renderer().Device()->SetRecycling(true);
        }
    });
}

Kestrel::Localization::LocalizationInstaller& Game::Localization() {
    if (!_localization) _localization = std::make_unique<Kestrel::Localization::LocalizationInstaller>(_startFiles->texts.get());
    return *_localization;
}

Game::~Game() {
    _nextScreens.reset(); // its workers read the engine's assets
    // Services first (they hold views and handles into the scene), then the scene with the engine.
    if (_container) _container->Dispose();
    _container.reset();
    _script.reset();
    _reloader.reset();
    if (_demo) _demo->Shutdown();
    Analytics::AnalyticsSingle::Reset();
    _engine.reset();
    _sdk.reset();
    _demo.reset();
}

void Game::BuildAdOverlay() {
    Scene& scene = _engine->Scene();
    auto root = scene.CreateObject("PhoneOverlay");
    scene.DontDestroyOnLoad(*root);
    auto ui = root->AddComponent<UiRoot>();
    ui->SetFonts(_fonts);
    ui->SetSpriteSource([assets = &_engine->Assets()](const std::string& path) { return assets->TryLoadSprite(path); });
    _adRoot = ui;
    auto banner = scene.CreateObject("Banner", root.get());
    banner->AddComponent<RectTransform>()->SetSize({1080, 150});
    banner->AddComponent<UiImage>()->SetSprite("UI/banner_ad");
    banner->SetActive(false);
    _banner = banner->Self();
    auto full = scene.CreateObject("Advert", root.get());
    full->AddComponent<RectTransform>()->SetStretch(true);
    full->AddComponent<UiImage>()->SetSprite("UI/ad_fullscreen");
    auto count = scene.CreateObject("Countdown", full.get());
    count->SetLocalPosition({380, 860, 0});
    count->AddComponent<RectTransform>()->SetSize({220, 120});
    auto label = count->AddComponent<UiLabel>();
    label->SetFontSize(72);
    label->SetBold(true);
    label->SetColor({1, 1, 1, 1});
    _countdown = label;
    full->SetActive(false);
    _fullscreen = full->Self();
}

void Game::UpdateAdOverlay() {
    auto view = _sdk->View();
    auto ui = _adRoot.Lock();
    if (!ui) return;
    ui->SetScreenSize(_engine->Window().Width(), _engine->Window().Height());
    if (auto banner = _banner.Lock()) {
        banner->SetActive(view.bannerShown && view.bannerHeight > 0);
        if (auto rect = banner->GetComponent<RectTransform>()) rect->SetSize({1080, static_cast<float>(view.bannerHeight)});
        banner->SetLocalPosition({0, -ui->CanvasSize().y / 2 + view.bannerHeight / 2.0f, 0});
    }
    if (auto full = _fullscreen.Lock()) {
        full->SetActive(view.fullscreen != Platform::Native::Desktop::FullscreenKind::None);
        if (auto label = _countdown.Lock()) label->SetText(std::to_string(view.countdown));
    }
}

bool Game::WarmUpPending() const { return _container && _warmedUp < 2; }

void Game::WarmUpStep() {
    if (!WarmUpPending()) return;
    auto stack = _container->TryResolve<Kestrel::Gui::NavigationStackNoRoot>();
    auto top = stack ? stack->Top() : nullptr;
    // Only under the menu standing on its own: a screen opened from it is made after it and draws
    // over it, and the menu's first frames (its start, then the renderer's own work ahead on the
    // still frames after it: the layers and their copy, one a frame) are not lengthened.
    if (!top || !std::dynamic_pointer_cast<Ux::Menu>(top)) {
        _menuFrames = 0;
        if (top) _warmedUp = 2; // the player has moved on: what is not made yet is made when needed
        return;
    }
    if (++_menuFrames < 4) return;
    try {
        if (_warmedUp == 0) {
            // Made hidden: showing it is the navigation's part, as when it is made on opening.
            if (_container->HasBinding<Ux::Game>()) _container->Resolve<Ux::Game>()->Hide();
        } else if (_container->HasBinding<Feel::LevelMoments>()) {
            _container->Resolve<Feel::LevelMoments>()->WarmUp();
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("Preparing the game screen: ") + e.what());
        _warmedUp = 2;
        return;
    }
    ++_warmedUp;
}

namespace {
// Outlines show only while a room is played: the game screen on top, a room loaded.
bool PlayingRoom(Platform::Container& c) {
    auto stack = c.TryResolve<Kestrel::Gui::NavigationStackNoRoot>();
    if (!stack || !std::dynamic_pointer_cast<Ux::Game>(stack->Top())) return false;
    auto rooms = c.TryResolve<Helpers::RoomController>();
    return rooms && rooms->CurrentRoom();
}
} // namespace

void Game::TickHotspots() {
    if (!_container) return;
    auto hotspots = _container->TryResolve<Gameplay::Hotspots>();
    if (!hotspots) return;
    auto& in = _engine->Input();
    bool held = (in.KeyHeld('h') || in.KeyHeld(' ')) && PlayingRoom(*_container);
    hotspots->Tick(held, _engine->Clock().DeltaTime());
    if (hotspots->Strength() > 0) _engine->StayAwake(); // the fade goes on without events
}

void Game::DrawHotspots() {
    if (!_container) return;
    auto hotspots = _container->TryResolve<Gameplay::Hotspots>();
    if (!hotspots || hotspots->Strength() <= 0 || !PlayingRoom(*_container)) return;
    if (!_glow) _glow = std::make_unique<Platform::GlowOutline>();
    const auto& camera = _engine->Camera();
    auto toScreen = [&](Vec2 p) {
        Vec3 s = camera.WorldToScreen({p.x, p.y, 0});
        return Vec2{s.x, s.y};
    };
    for (const auto& outline : hotspots->Outlines()) {
        if (outline.circle) {
            Vec2 c = toScreen(outline.centre), rim = toScreen(outline.centre + Vec2{outline.radius, 0});
            float r = std::sqrt((rim.x - c.x) * (rim.x - c.x) + (rim.y - c.y) * (rim.y - c.y));
            _glow->DrawCircle(_engine->Renderer(), c, r, hotspots->Strength());
            continue;
        }
        std::vector<Vec2> screen;
        screen.reserve(outline.path.size());
        for (Vec2 p : outline.path) screen.push_back(toScreen(p));
        _glow->Draw(_engine->Renderer(), screen, hotspots->Strength());
    }
}

void Game::FindUiRoot() {
    if (!_uiRoot) _uiRoot = _engine->Scene().FindObjectOfType<UiRoot>(true);
    if (auto root = _uiRoot.Lock()) {
        root->SetFonts(_fonts);
        // Sprites a screen picks at run time (inventory icons, level states) come from the assets.
        root->SetSpriteSource([assets = &_engine->Assets()](const std::string& path) { return assets->TryLoadSprite(path); });
    }
}

std::string Game::StartScenePath() const {
    return (std::filesystem::path(_options.assetDir) / (std::string(kStartScene) + ".json")).string();
}

void Game::Start() {
    auto t = _startScene ? std::move(_startScene) : SceneLoader::ReadFile(StartScenePath());
    // The pictures of the first screens, rasterised side by side on workers rather than one by one
    // on this thread as the scenes load: the loading screen's own before it shows, those of the
    // screens after it meanwhile (their textures made a few a frame).
    std::vector<std::string> first, next;
    CollectSprites(t->doc, first);
    for (const char* file : {"scenes/game.json", "views/menu.json"})
        CollectSprites(SceneLoader::ReadFile((std::filesystem::path(_options.assetDir) / file).string())->doc, next);
    std::erase_if(next, [&](const std::string& s) { return std::find(first.begin(), first.end(), s) != first.end(); });
    try {
        _engine->Assets().Preload(first);
        _nextScreens = _engine->Assets().PreloadAsync(next);
    } catch (const std::exception& e) {
        Log::Error(e.what()); // the scene's own loading names the file and the object
    }
    // The texts are read before anything shows: a broken table stops the start, naming its file
    // (and before the loading screen holds this game).
    Localization();
    auto root = _engine->Loader().Instantiate(_engine->Scene(), *t, nullptr, nullptr);
    for (auto& loading : root->GetComponentsInChildren<Common::SceneLoading>(true))
        loading->SetSwitcher(std::shared_ptr<Common::ISceneSwitcher>(shared_from_this(), this));
    // The start scene's own root: the phone overlay's root exists already and must not stand in.
    _uiRoot = root->GetComponentInChildren<UiRoot>(true);
    FindUiRoot();
}

void Game::Load(const std::string& name) {
    if (name != kGameScene) throw std::invalid_argument("No scene named '" + name + "'");
    _sceneToLoad = name;
}

std::shared_ptr<Common::ILoadOperation> Game::LoadAsync(const std::string& name) {
    if (name != kGameScene) throw std::invalid_argument("No scene named '" + name + "'");
    auto op = std::make_shared<LoadOperation>();
    // What the first window shows is rasterised here; everything else when its screen loads.
    try {
        for (const char* file : {"scenes/game.json", "views/menu.json"}) {
            auto t = SceneLoader::ReadFile((std::filesystem::path(_options.assetDir) / file).string());
            CollectSprites(t->doc, op->sprites);
        }
    } catch (const std::exception& e) {
        // Without its game scene or menu the game cannot go on: the run ends with the reason,
        // rather than staying on the loading screen.
        _fatal = e.what();
        _engine->Quit();
        return op;
    }
    _pendingLoad = op;
    return op;
}

void Game::FinishNextScreens() {
    if (!_nextScreens) return;
    try {
        _nextScreens->Finish();
    } catch (const std::exception& e) {
        Log::Error(e.what());
    }
    _nextScreens.reset();
}

void Game::LoadGameScene() {
    FinishNextScreens();
    Scene& scene = _engine->Scene();
    scene.UnloadScene();
    _uiRoot = {};
    auto t = SceneLoader::ReadFile((std::filesystem::path(_options.assetDir) / "scenes/game.json").string());
    // The scene's objects exist before the container is built, but nothing wakes before the
    // container has injected them.
    auto root = _engine->Loader().InstantiateInactive(scene, *t);
    _uiRoot = root->GetComponentInChildren<UiRoot>(true);
    FindUiRoot();
    Compose(*root, *t);
}

void Game::Compose(GameObject& sceneRoot, const SceneTemplate& sceneTemplate) {
    Engine& e = *_engine;
    _container = std::make_unique<Container>();
    Container& c = *_container;

    // Engine services.
    c.Bind<IPrefs>().FromInstance(e.PrefsPtr());
    c.Bind<Clock>().FromInstance(Borrow(e.Clock()));
    c.Bind<Platform::Random>().FromInstance(Borrow(e.Random()));
    c.Bind<Scene>().FromInstance(Borrow(e.Scene()));
    c.Bind<Scheduler>().FromInstance(Borrow(e.Scheduler()));
    c.Bind<Tweens>().FromInstance(Borrow(e.Tweens()));
    c.Bind<Assets>().FromInstance(Borrow(e.Assets()));
    c.Bind<Audio>().FromInstance(Borrow(e.Audio()));
    c.Bind<Input>().FromInstance(Borrow(e.Input()));
    c.Bind<Camera>().FromInstance(Borrow(e.Camera()));
    auto loader = std::shared_ptr<const SceneLoader>(&e.Loader(), [](const SceneLoader*) {});
    if (_options.simTime) {
        // Level times follow the simulated clock too, so that simulated runs report what a
        // player at that pace would take.
        struct SimulatedWallClock : Helpers::IWallClock {
            const Clock* clock;
            double start = Helpers::SystemWallClock().Now();
            explicit SimulatedWallClock(const Clock& c) : clock(&c) {}
            double Now() const override { return start + clock->RealTime(); }
        };
        c.Bind<Helpers::IWallClock>().FromInstance(std::make_shared<SimulatedWallClock>(e.Clock()));
    }

    // The settings asset first, then the scene's installers.
    auto settings = _startFiles->settings.valid() ? _startFiles->settings.get()
                                                  : Installers::VaultrySettings::LoadFiles(_options.assetDir);
    settings.LoadClips(e.Audio(), e.Assets());
    settings.InstallBindings(c);
    Installers::VaultryInstaller(settings._windows, _uiRoot, loader, e.Scene()).InstallBindings(c);

    // Advertising and analytics.
    Advertising::AdvertiseInstaller::Install(
        c, _sdk->AdContext(e.Scene(), e.Scheduler(), [] { return true; }));

    // Inventory.
    Backpack::InventoryInstaller(_items).InstallBindings(c);

    // Localization.
    Localization().InstallBindings(c);
    // How the game answers taps, and the moments between levels.
    Installers::FeelSettings feel;
    feel.uiRoot = _uiRoot;
    feel.loader = loader;
    try {
        feel.moments = SceneLoader::ReadFile((std::filesystem::path(_options.assetDir) / "views/moments.json").string());
    } catch (const std::exception& ex) {
        // Without its view the game plays on, with no moments between levels.
        Log::Error(ex.what());
    }
    // "Game.Complete" -> domain "Game", key "Complete", in the player's language.
    feel.texts = [&c](const std::string& name) -> std::string {
        auto dot = name.find('.');
        auto manager = c.TryResolve<Kestrel::Localization::LocalizationManager>();
        if (!manager || dot == std::string::npos) return {};
        try {
            return manager->Get(name.substr(0, dot), name.substr(dot + 1));
        } catch (const std::exception&) {
            return {};
        }
    };
    Installers::InstallFeel(c, feel);

    // The scene's components receive their collaborators now that everything is bound, wake, and
    // then the container is built (which opens the first window).
    SceneLoader::Activate(sceneRoot, sceneTemplate, &c);
    c.Build();
    NoteRecordingInCrashReports();
}

bool Game::Frame() {
    bool go = _engine->Frame();
    ++_frames;
    return go;
}

std::vector<ScriptCommand> Game::AutoplayScript() const {
    // From the menu: Play, then every level's walkthrough in level order.
    auto commands = ParseScript("wait 1\ntap-ui Ui.Menu._play\nwait 2\n", "autoplay");
    auto settings = Installers::VaultrySettings::Load(_options.assetDir, nullptr, nullptr);
    for (auto& room : settings._roomsData) {
        auto walk = ReadScript((std::filesystem::path(_options.assetDir) / (room + ".walk")).string());
        commands.insert(commands.end(), walk.begin(), walk.end());
        auto pause = ParseScript("wait 2\n", "autoplay");
        commands.insert(commands.end(), pause.begin(), pause.end());
    }
    // The closing screen after the last room: back to the menu.
    auto closing = ParseScript("tap-ui Ui.Ending._menu\nwait 0.5\n", "autoplay");
    commands.insert(commands.end(), closing.begin(), closing.end());
    return commands;
}

int Game::Run() {
    if (!_options.script.empty()) _script = std::make_unique<ScriptRunner>(ReadScript(_options.script), *this);
    else if (_options.autoplay) {
        _script = std::make_unique<ScriptRunner>(AutoplayScript(), *this);
        _script->SetPace(_options.simTime ? 0 : 30); // half a second between taps, so a person can follow
    }
    Start();
    if (!_options.record.empty()) StartRecording();
    int status = 0;
    bool closed = false;
    while (true) {
        if (!Frame()) {
            closed = true;
            break;
        }
        if (_options.frames > 0 && _frames >= _options.frames) break;
        if (_script && _script->CurrentStatus() != ScriptRunner::Status::Running) {
            if (!_options.autoplay) break;
            // The demo ended (or stopped): say so once and leave the game to the player.
            if (_script->CurrentStatus() == ScriptRunner::Status::Failed)
                std::cerr << "vaultry: autoplay stopped: " << _script->FailureMessage() << "\n";
            _script.reset();
            if (_options.headless) break;
        }
    }
    if (_script && !_options.autoplay && _script->CurrentStatus() == ScriptRunner::Status::Failed) {
        std::cerr << "vaultry: " << _script->FailureMessage() << "\n";
        status = 1;
    }
    if (!_options.screenshot.empty()) {
        if (_options.headless) _engine->Draw(); // headless frames are drawn only when asked for
        if (!_engine->Renderer().Screenshot(_options.screenshot)) status = status ? status : 1;
    }
    if (_recorder) {
        // The closing frame only read the window's events; the replay ends on the frame before.
        _recorder->Finish(_frames - (closed ? 2 : 1));
        _engine->Input().SetObserver(nullptr);
    }
    if (!_fatal.empty()) {
        std::cerr << "vaultry: cannot start the game: " << _fatal << "\n";
        return 2;
    }
    if (_screenshotFailed) {
        std::cerr << "vaultry: a screenshot of the script could not be written\n";
        status = status ? status : 1;
    }
    _engine->Prefs().Flush();
    _engine->SaveWindowGeometry();
    return status;
}

// ---- script host ----

std::optional<std::string> Game::FindWidget(const std::string& view, const std::string& field, int index,
                                            std::shared_ptr<GameObject>& out) {
    return Vaultry::App::FindWidget(_engine->Registry(), _uiRoot.Get(), view, field, index, out);
}

std::optional<std::string> Game::UiPoint(const std::string& view, const std::string& field, int index, float& x,
                                         float& y) {
    std::shared_ptr<GameObject> obj;
    if (auto problem = FindWidget(view, field, index, obj)) return problem;
    if (!obj->ActiveInHierarchy()) return "widget '" + obj->Path() + "' is not active";
    auto root = _uiRoot.Lock();
    Vec2 s = root->ScreenCenter(*obj);
    Vec2 w = _engine->ScreenToWindow(s);
    x = w.x;
    y = w.y;
    return std::nullopt;
}

std::optional<std::string> Game::UiText(const std::string& view, const std::string& field, int index,
                                        std::string& text) {
    return WidgetText(_engine->Registry(), _uiRoot.Get(), view, field, index, text);
}

std::shared_ptr<Helpers::RoomController> Game::Rooms() const {
    if (!_container) return nullptr;
    return _container->TryResolve<Helpers::RoomController>();
}

std::optional<std::string> Game::RoomPoint(const std::string& path, float& x, float& y) {
    auto rooms = Rooms();
    auto room = rooms ? rooms->CurrentRoom().Lock() : nullptr;
    if (!room) return "no room is loaded to tap '" + path + "'";
    GameObject* g = path.empty() ? &room->gameObject() : room->gameObject().Find(path);
    return ColliderWindowPoint(*_engine, g, path, x, y);
}

void Game::PointerEvent(Pointer kind, float x, float y) {
    Vec2 s = _engine->WindowToScreen(x, y);
    auto& src = _engine->Input().Source();
    if (kind == Pointer::Press) src.Press(s);
    else if (kind == Pointer::Release) src.Release(s);
    else src.Move(s);
}

void Game::BackKey() { _engine->Input().Source().Back(); }
void Game::TextKey(char key) { _engine->Input().Source().Key(key); }

std::optional<std::string> Game::Inject(const RecordedInput& in) {
    using K = InputEvent::Kind;
    static const std::pair<const char*, K> kinds[] = {
        {"down", K::ButtonDown},          {"up", K::ButtonUp},          {"move", K::Move},
        {"finger-down", K::FingerDown},   {"finger-up", K::FingerUp},   {"finger-move", K::FingerMove},
        {"finger-cancel", K::FingerCancel}, {"back", K::Back},          {"key", K::Key},
        {"key-up", K::KeyUp},
    };
    for (auto& [name, kind] : kinds) {
        if (in.kind != name) continue;
        InputEvent e;
        e.kind = kind;
        bool finger = kind == K::FingerDown || kind == K::FingerUp || kind == K::FingerMove || kind == K::FingerCancel;
        if (kind == K::Key || kind == K::KeyUp) {
            if (in.id < 0 || in.id > 127 || !Input::IsKey(static_cast<char>(in.id)))
                return "key " + std::to_string(in.id) + " is not a key the game reads";
            e.key = static_cast<char>(in.id);
        } else if (finger) {
            e.fingerId = in.id;
        } else {
            if (in.id < 0 || in.id > 2) return "mouse button " + std::to_string(in.id) + " does not exist";
            e.button = static_cast<int>(in.id);
        }
        e.position = _engine->WindowToScreen(in.x, in.y);
        _engine->Input().Enqueue(e);
        return std::nullopt;
    }
    return "unknown input kind '" + in.kind + "'";
}

// Every queued input event, as the recording's line.
void Game::StartRecording() {
    _recorder = std::make_unique<Recorder>(_options.record, _options);
    _engine->Input().SetObserver([this](const InputEvent& e) {
        using K = InputEvent::Kind;
        RecordedInput r;
        switch (e.kind) {
        case K::ButtonDown: r.kind = "down"; break;
        case K::ButtonUp: r.kind = "up"; break;
        case K::Move: r.kind = "move"; break;
        case K::FingerDown: r.kind = "finger-down"; break;
        case K::FingerUp: r.kind = "finger-up"; break;
        case K::FingerMove: r.kind = "finger-move"; break;
        case K::FingerCancel: r.kind = "finger-cancel"; break;
        case K::Back: r.kind = "back"; break;
        case K::Key: r.kind = "key"; break;
        case K::KeyUp: r.kind = "key-up"; break;
        }
        bool finger = e.kind == K::FingerDown || e.kind == K::FingerUp || e.kind == K::FingerMove || e.kind == K::FingerCancel;
        r.id = e.kind == K::Key || e.kind == K::KeyUp ? static_cast<long>(e.key) : finger ? static_cast<long>(e.fingerId) : e.button;
        Vec2 w = _engine->ScreenToWindow(e.position);
        r.x = w.x;
        r.y = w.y;
        _recorder->Record(_frames, r);
    });
    NoteRecordingInCrashReports();
}

// Crash reports of a recorded run name the recording, so the crash can be replayed.
void Game::NoteRecordingInCrashReports() {
    if (!_recorder) return;
    if (auto manager = _container ? _container->TryResolve<Advertising::AdvertiseManager>() : nullptr)
        if (auto sdk = std::dynamic_pointer_cast<Advertising::AdSDK::AdSDKController>(manager->Controller))
            sdk->Crashes().SetReportNote("Input recording of this run: " + _recorder->Path());
}

void Game::Screenshot(const std::string& file) {
    _screenshots.push_back(file);
    _engine->RequestDraw();
}
double Game::GameTime() const { return _engine->Clock().Time(); }

std::string Game::TopWindow() const {
    if (!_container) return "";
    auto stack = _container->TryResolve<Kestrel::Gui::NavigationStackNoRoot>();
    if (!stack || !stack->Top()) return "";
    return WindowName(*stack->Top());
}

std::optional<std::string> Game::Pref(const std::string& key) const {
    auto& p = _engine->Prefs();
    if (!p.HasKey(key)) return std::nullopt;
    // The store keeps one kind per key; show the one that reads back.
    int i = p.GetInt(key, INT32_MIN);
    if (i != INT32_MIN || p.GetInt(key, 0) == INT32_MIN) return std::to_string(i);
    float f = p.GetFloat(key, -1e30f);
    if (f != -1e30f) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", f);
        return std::string(buf);
    }
    return p.GetString(key);
}

int Game::CurrentLevel() const {
    auto rooms = Rooms();
    if (!rooms || !rooms->CurrentRoom()) return -1;
    return rooms->CurrentRoomIndex();
}

std::shared_ptr<Backpack::CellContainer> Game::Inventory() const {
    if (!_container) return nullptr;
    return _container->TryResolve<Backpack::CellContainer>();
}

std::pair<std::string, int> Game::Cell(int index) const {
    auto inventory = Inventory();
    return inventory ? CellContents(*inventory, index) : std::pair<std::string, int>{"null", 0};
}

int Game::SelectedCell() const {
    auto inventory = Inventory();
    return inventory ? SelectedCellIndex(*inventory) : -1;
}

std::optional<std::string> Game::RoomObject(const std::string& path, ObjectState& out) const {
    auto rooms = Rooms();
    auto room = rooms ? rooms->CurrentRoom().Lock() : nullptr;
    if (!room) return "no room is loaded to read '" + path + "'";
    GameObject* g = path.empty() ? &room->gameObject() : room->gameObject().Find(path);
    if (!g) return "the room has no object '" + path + "'";
    out.active = g->ActiveInHierarchy();
    Vec3 p = g->Position(), lp = g->LocalPosition(), s = g->LocalScale();
    out.position[0] = p.x;
    out.position[1] = p.y;
    out.localPosition[0] = lp.x;
    out.localPosition[1] = lp.y;
    out.scale[0] = s.x;
    out.scale[1] = s.y;
    out.rotation = g->LocalRotationZ();
    if (auto r = g->GetComponent<SpriteRenderer>().Lock()) {
        Color c = r->GetColor();
        out.hasColor = true;
        out.color[0] = c.r;
        out.color[1] = c.g;
        out.color[2] = c.b;
        out.color[3] = c.a;
    }
    return std::nullopt;
}

// ---- asset check ----

int CheckAssets(const Options& o) {
    auto problems = FindAssetProblems(o, RegisterGameComponents, InstallAssetChecks);
    for (const auto& p : problems) std::cerr << p << "\n";
    if (!problems.empty()) {
        std::cerr << "vaultry: " << problems.size() << " asset problem(s)\n";
        return 2;
    }
    std::cout << "All assets are valid.\n";
    return 0;
}

} // namespace Vaultry::App
