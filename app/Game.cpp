#include "app/Game.h"
#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include "app/PlatformComponents.h"
#include "app/RoomProbe.h"
#include "backpack/InventoryInstaller.h"
#include "backpack/things/Items.h"
#include "localization/LocalizationFile.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"
#include "services/advertising/AdvertiseManager.h"
#include "services/analytics/AnalyticsSingle.h"
#include "services/analytics/AnalyticsStepAction.h"
#include "objects/Registration.h"
#include "locks/Registration.h"
#include "locks/widgets/Registration.h"
#include "platform/log/Log.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/RendererCanvas.h"
#include "platform/ui/UiInput.h"
#include "backpack/containers/CellContainer.h"
#include "backpack/things/ThingTypeCodec.h"
#include "rooms/Registration.h"
#include "rooms/helpers/RoomController.h"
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
    s.seeded = o.seed.has_value();
    s.seed = o.seed.value_or(0);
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
    reg.Register<Analytics::AnalyticsStepAction>("AnalyticsStepAction")
        .Field("_numbelLevel", &Analytics::AnalyticsStepAction::_numbelLevel)
        .Field("_numbelStep", &Analytics::AnalyticsStepAction::_numbelStep)
        .Field("_nameStep", &Analytics::AnalyticsStepAction::_nameStep)
        .Op("SendAction", &Analytics::AnalyticsStepAction::SendAction);
    RegisterShellComponents(reg);
    RegisterMenuComponents(reg);
    RegisterLoadingComponents(reg);
    RegisterRoomsComponents(reg);
    RegisterLockComponents(reg);
}

// Scene files that name a sprite the assets lack, or a thing missing from the catalogue, fail to
// load with the file, the object and the field.
void InstallAssetChecks(SceneLoader& loader, const Assets& assets, std::shared_ptr<const Backpack::Items> items) {
    loader.SetCheck("sprite", [a = &assets](const std::string& path, LoadContext& ctx) {
        if (!a->HasSprite(path)) ctx.Fail("no sprite '" + path + "'");
    });
    if (items) Backpack::InstallCatalogueCheck(loader, std::move(items));
}

std::string CataloguePath(const std::string& assetDir) {
    return (std::filesystem::path(assetDir) / "catalogue/Items.json").string();
}
} // namespace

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

Game::Game(const Options& options) : _options(options) {
    Platform::DebugLog::SetEnabled(options.debugLog);
    _engine = std::make_unique<Engine>(ToEngineSettings(options));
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
    _sdk = std::make_unique<DesktopSdk>(host, options.dataDir, options.assetDir, _engine->Clock());
    Analytics::AnalyticsSingle::Configure(_engine->PrefsPtr());
    BuildAdOverlay();

    Engine& e = *_engine;
    e.onFrameStart.push_back([this] {
        _sdk->DeliverMessages(_engine->Scene());
        if (_script) _script->Step();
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
    });
    e.onLateUpdate.push_back([this] {
        // A scene switch asked for during the frame happens between frames.
        if (_pendingLoad && _pendingLoad->allowed) {
            _pendingLoad.reset();
            LoadGameScene();
        } else if (_pendingLoad && _pendingLoad->done < _pendingLoad->sprites.size()) {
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
    });
    e.onDrawUi.push_back([this] {
        if (auto root = _uiRoot.Lock()) root->Draw(*_canvas);
    });
    e.onDrawOverlay.push_back([this] {
        UpdateAdOverlay();
        if (auto root = _adRoot.Lock()) root->Draw(*_canvas);
    });
    e.onFrameEnd.push_back([this] {
        for (auto& f : _screenshots) _engine->Renderer().Screenshot(f);
        _screenshots.clear();
    });
}

Game::~Game() {
    // Services first (they hold views and handles into the scene), then the scene with the engine.
    if (_container) _container->Dispose();
    _container.reset();
    _script.reset();
    Analytics::AnalyticsSingle::Reset();
    _engine.reset();
    _sdk.reset();
}

void Game::BuildAdOverlay() {
    Scene& scene = _engine->Scene();
    auto root = scene.CreateObject("PhoneOverlay");
    scene.DontDestroyOnLoad(*root);
    auto ui = root->AddComponent<UiRoot>();
    ui->SetFonts(_fonts);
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

void Game::FindUiRoot() {
    if (!_uiRoot) _uiRoot = _engine->Scene().FindObjectOfType<UiRoot>(true);
    if (auto root = _uiRoot.Lock()) {
        root->SetFonts(_fonts);
        // Sprites a screen picks at run time (inventory icons, level states) come from the assets.
        root->SetSpriteSource([assets = &_engine->Assets()](const std::string& path) { return assets->TryLoadSprite(path); });
    }
}

void Game::Start() {
    auto t = SceneLoader::ReadFile((std::filesystem::path(_options.assetDir) / (std::string(kStartScene) + ".json")).string());
    auto root = _engine->Loader().Instantiate(_engine->Scene(), *t, nullptr, nullptr);
    for (auto& loading : root->GetComponentsInChildren<Common::SceneLoading>(true))
        loading->SetSwitcher(std::shared_ptr<Common::ISceneSwitcher>(shared_from_this(), this));
    _uiRoot = {};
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
    for (const char* file : {"scenes/game.json", "views/menu.json"}) {
        auto t = SceneLoader::ReadFile((std::filesystem::path(_options.assetDir) / file).string());
        CollectSprites(t->doc, op->sprites);
    }
    _pendingLoad = op;
    return op;
}

void Game::LoadGameScene() {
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
    auto settings = Installers::VaultrySettings::Load(_options.assetDir, &e.Audio(), &e.Assets());
    settings.InstallBindings(c);
    Installers::VaultryInstaller(settings._windows, _uiRoot, loader, e.Scene()).InstallBindings(c);

    // Advertising and analytics.
    Advertising::AdvertiseInstaller::Install(
        c, _sdk->AdContext(e.Scene(), e.Scheduler(), [] { return true; }));

    // Inventory.
    Backpack::InventoryInstaller(_items).InstallBindings(c);

    // The scene's components receive their collaborators now that everything is bound, wake, and
    // then the container is built (which opens the first window).
    SceneLoader::Activate(sceneRoot, sceneTemplate, &c);
    c.Build();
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
    return commands;
}

int Game::Run() {
    if (!_options.script.empty()) _script = std::make_unique<ScriptRunner>(ReadScript(_options.script), *this);
    else if (_options.autoplay) {
        _script = std::make_unique<ScriptRunner>(AutoplayScript(), *this);
        _script->SetPace(_options.simTime ? 0 : 30); // half a second between taps, so a person can follow
    }
    Start();
    int status = 0;
    while (true) {
        if (!Frame()) break;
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
    if (!_options.screenshot.empty() && !_engine->Renderer().Screenshot(_options.screenshot)) status = status ? status : 1;
    _engine->Prefs().Flush();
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

void Game::Screenshot(const std::string& file) { _screenshots.push_back(file); }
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

// ---- asset check ----

int CheckAssets(const Options& o) {
    namespace fs = std::filesystem;
    int problems = 0;
    auto report = [&](const std::string& what) {
        std::cerr << what << "\n";
        ++problems;
    };
    Assets assets(o.assetDir);
    ComponentRegistry reg;
    RegisterGameComponents(reg, assets);
    SceneLoader loader(reg);
    std::shared_ptr<Backpack::Items> items;
    try {
        items = Backpack::Items::LoadFile(CataloguePath(o.assetDir));
    } catch (const std::exception& e) {
        report(e.what());
    }
    InstallAssetChecks(loader, assets, items);
    fs::path root(o.assetDir);
    for (const char* folder : {"scenes", "views", "rooms"}) {
        if (!fs::exists(root / folder)) continue;
        for (auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (entry.path().extension() != ".json") continue;
            try {
                loader.Validate(*SceneLoader::ReadFile(entry.path().string()));
            } catch (const std::exception& e) {
                report(e.what());
            }
        }
    }
    try {
        Kestrel::Localization::LocalizationFile::LoadPlain(root / "localization/game.json");
    } catch (const std::exception& e) {
        report(e.what());
    }
    if (problems) {
        std::cerr << "vaultry: " << problems << " asset problem(s)\n";
        return 2;
    }
    std::cout << "All assets are valid.\n";
    return 0;
}

} // namespace Vaultry::App
