/*
 * Runs the reward, time, push, store, cache, native ad and cross promotion modules in an overlay,
 * fed by a small HTTP server inside the process. The constructor fills that server with pictures,
 * manifests and a clock. Bind then creates the services from the JSON settings, pointing empty
 * time and promotion addresses at the server, and ends by building the widgets. After that Tick
 * passes input to the overlay and rewrites its status text, and Draw paints it. Shutdown takes
 * everything apart in an order that matters, because widgets, shared module state and the HTTP
 * client lean on one another.
 */
#include "app/demo/DemoModules.h"
#include "platform/core/JsonText.h"
#include <SDL.h>
#include <SDL_image.h>
#include <fstream>
#include "app/Engine.h"
#include "hints/rewards/RewardController.h"
#include "hints/timestamps/LongTimeParser.h"
#include "hints/timestamps/RobustTimestamp.h"
#include "hints/timestamps/Signals.h"
#include "hints/timestamps/TimeUtil.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RendererCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/Clickable.h"
#include "platform/ui/UiInput.h"
#include "services/crosspromo/CrossPromoManager.h"
#include "services/crosspromo/CrossPromoObject.h"
#include "services/data/MockDataService.h"
#include "services/filecache/FileDatabase.h"
#include "services/nativeads/NativeAdvertise.h"
#include "services/nativeads/NativeBanner.h"
#include "services/push/LocalPushManager.h"
#include "services/trade/CurrencyRedraw.h"
#include "services/trade/Products.h"
#include "services/trade/TradeSignal.h"

namespace fs = std::filesystem;

namespace Vaultry::App {

using namespace Platform;

namespace {

// The promotion files are served under this id, while the manager in Build takes its own
// identifier from the settings.
constexpr const char* kAppId = "com.vaultry.game";

// A picture as PNG bytes: an SVG of the assets rasterised at size x size.
std::string PngOf(const fs::path& svg, int size, const fs::path& scratch) {
    // The SVG loader leaves the stream open, so it is closed here before the result is checked.
    // Each failure throws, which ends the constructor that asked for the picture.
    SDL_RWops* in = SDL_RWFromFile(svg.string().c_str(), "rb");
    if (!in) throw std::runtime_error("Cannot read " + svg.string());
    SDL_Surface* s = IMG_LoadSizedSVG_RW(in, size, size);
    SDL_RWclose(in);
    if (!s) throw std::runtime_error("Cannot rasterise " + svg.string() + ": " + IMG_GetError());
    // SDL_image writes to a path, so the PNG takes a detour through the scratch file and is read
    // back as bytes. The constructor passes the same path for each picture, so these calls must
    // not overlap. The surface is freed before the result is tested, so the throw does not leak
    // it.
    const int saved = IMG_SavePNG(s, scratch.string().c_str());
    SDL_FreeSurface(s);
    if (saved != 0) throw std::runtime_error("Cannot write " + scratch.string());
    std::ifstream f(scratch, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    fs::remove(scratch);
    return bytes;
}

// Lets the currency module write to a label without keeping it alive: the handle is locked on each
// call. Once the label is gone, Text gives an empty string and SetText does nothing.
class LabelAdapter : public Kestrel::Trade::UI::ILabel {
public:
    explicit LabelAdapter(Handle<UiLabel> label) : _label(std::move(label)) {}
    std::string Text() const override {
        auto l = _label.Lock();
        return l ? l->Text() : std::string();
    }
    void SetText(const std::string& text) override {
        if (auto l = _label.Lock()) l->SetText(text);
    }

private:
    Handle<UiLabel> _label;
};

// Plays both parts the reward controller needs: Trick supplies a single reward of 250, and Utilize
// merely logs the amount, so no balance changes here.
struct Magic : Kestrel::Rewards::IRewardMagic, Kestrel::Rewards::IRewardUtilizator {
    std::vector<std::shared_ptr<Kestrel::Rewards::IReward>> Trick() override {
        return {std::make_shared<Kestrel::Rewards::Reward>(Kestrel::Rewards::RewardType::CoinsMedium, 250)};
    }
    void Utilize(const std::shared_ptr<Kestrel::Rewards::IReward>& r) override {
        Log::Info("Demo: reward of " + std::to_string(static_cast<int>(r->Amount())) + " granted");
    }
};

// The position is local to the parent, so children of the banner are placed relative to the banner
// and not to the overlay root.
std::shared_ptr<GameObject> Box(Scene& scene, GameObject* parent, const char* name, Vec2 at, Vec2 size) {
    auto o = scene.CreateObject(name, parent);
    o->SetLocalPosition({at.x, at.y, 0});
    o->AddComponent<RectTransform>()->SetSize(size);
    return o;
}

// Returns a handle, not ownership. Callers that want other settings, such as alignment, lock it
// straight after creation.
Handle<UiLabel> Label(Scene& scene, GameObject* parent, const char* name, Vec2 at, Vec2 size, float fontSize,
                      const std::string& text, bool bold = false) {
    auto o = Box(scene, parent, name, at, size);
    auto l = o->AddComponent<UiLabel>();
    l->SetFontSize(fontSize);
    l->SetBold(bold);
    l->SetWrap(true);
    l->SetColor({0.97f, 0.93f, 0.82f, 1});
    l->SetText(text);
    return l;
}

} // namespace

// Everything the server offers is put in place here, before Bind hands its address to the modules.
// A missing picture or malformed settings file therefore fails at construction, before a service
// or widget exists.
DemoModules::DemoModules(const fs::path& assetDir, const fs::path& dataDir)
    : _assetDir(assetDir), _dataDir(dataDir / "demo-modules") {
    // Must come first: the scratch picture and native_ads.json are both written into this folder.
    fs::create_directories(_dataDir);
    std::ifstream settings(_assetDir / "sdk" / "modules.json");
    _settings = Platform::ParseJson(settings);
    _server = std::make_unique<LoopbackServer>();
    const std::string base = _server->Base();
    const fs::path scratch = _dataDir / "scratch.png";
    auto picture = [&](const char* sprite) {
        return LoopbackServer::Resource{"image/png", PngOf(_assetDir / "sprites" / (std::string(sprite) + ".svg"), 256, scratch)};
    };
    // The promotion folder: a manifest for this application and the pictures it names.
    nlohmann::json apps = nlohmann::json::array();
    const struct {
        const char *package, *picture, *title, *link;
        bool enabled;
    } promo[] = {
        {"com.vaultry.lighthouse", "Items/gem_blue", "The Lighthouse", "https://play.google.com/store/apps/details?id=com.vaultry.lighthouse", true},
        {"com.vaultry.garden", "Items/coin", "Tile Garden", "market://details?id=com.vaultry.garden", true},
        {"com.vaultry.retired", "Items/fuse", "Retired", "https://example.com/retired", false},
    };
    // The folder part of the sprite name is dropped, so "Items/gem_blue" is served as gem_blue.png
    // beside the manifest. Two promotions whose sprites share a file name would collide. The
    // disabled entry is published as well, with its flag, which leaves the filtering to the reader
    // of the manifest.
    for (const auto& p : promo) {
        const std::string name = fs::path(p.picture).filename().string();
        apps.push_back({{"package", p.package}, {"picture", name}, {"link", p.link}, {"enabled", p.enabled},
                        {"title", p.title}, {"description", std::string("More rooms from the makers of Vaultry")}});
        _server->Put(std::string("/promo/") + kAppId + "/" + name + ".png", picture(p.picture));
    }
    _server->Put(std::string("/promo/") + kAppId + "/manifest.json", {"application/json", Platform::JsonText(nlohmann::json{{"apps", apps}})});
    // The native ads and their pictures.
    nlohmann::ordered_json ads = nlohmann::ordered_json::array();
    const struct {
        const char *title, *description, *picture;
    } native[] = {
        {"Compass Quest", "Find the way through the maze of the old map.", "Items/magnifier"},
        {"Vaultry: The Lighthouse", "Thirty new rooms by the sea. Free to play.", "Items/lens"},
    };
    // The index makes the path, so the first advert's picture is /ads/0.png. The list stores the
    // full address including the server's base, which is why the file is written anew on each
    // construction.
    for (size_t i = 0; i < std::size(native); ++i) {
        const std::string path = "/ads/" + std::to_string(i) + ".png";
        _server->Put(path, picture(native[i].picture));
        ads.push_back({{"title", native[i].title}, {"description", native[i].description}, {"image", base + path}});
    }
    _nativeAdsFile = _dataDir / "native_ads.json";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before anything can read it.
    std::ofstream(_nativeAdsFile) << Platform::JsonText(nlohmann::ordered_json{{"List", ads}}, 2);
    // The time, as a time endpoint and as the public time service answer it.
    _server->SetDynamic([](const std::string& path) -> std::optional<LoopbackServer::Resource> {
        // The query is matched as it is sent, with %25 standing for an encoded percent sign. Both
        // paths answer with the current UTC seconds as plain text, computed per request, and other
        // paths are declined.
        if (path != "/time" && path != "/utc/now?format=%25s") return std::nullopt;
        return LoopbackServer::Resource{"text/plain", std::to_string(Kestrel::Common::TimeUtil::GetUtcSeconds())};
    });
    Log::Info("Demo modules: serving on " + base);
}

DemoModules::~DemoModules() { Shutdown(); }

// Creates the services from the bottom up: network status, HTTP client, time, rewards, then the
// modules that download. The widgets come last because Build uses nearly all of these. The
// settings read through at() are required, and a missing one throws.
void DemoModules::Bind(Engine& engine, std::shared_ptr<Fonts> fonts, bool offline) {
    const std::string base = _server->Base();
    auto setting = [&](const char* group, const char* name) { return _settings.at(group).at(name).get<std::string>(); };
    _network = std::make_shared<DesktopNetworkStatus>(offline);
    _http = std::make_shared<Http>(_network, Http::Settings::FromJson(_settings.at("Network")));

    // Trusted time and the reward stopwatch: the endpoints are settings; empty ones point at our server.
    std::string endpoint = setting("Time", "Endpoint");
    if (endpoint.empty()) endpoint = base + "/time";
    _signals.DeclareSignal<Kestrel::Timestamps::Signals::OnTimeFetched>();
    _signals.DeclareSignal<Kestrel::Trade::TradeSignal::UpdateCurrency>();
    _time = std::make_shared<Kestrel::Timestamps::RobustTimestamp>(endpoint, _http, _network, engine.Clock(), _signals,
                                                                   std::make_shared<Kestrel::Timestamps::LongTimeParser>());
    Kestrel::Rewards::RewardStopwatch::Settings rs;
    const auto& r = _settings.at("Rewards");
    rs.DelayToRefreshTimestampIfFail = r.at("DelayToRefreshTimestampIfFail").get<float>();
    rs.FirstRewardDelay = r.at("FirstRewardDelay").get<std::int64_t>();
    rs.RewardDelay = r.at("RewardDelay").get<std::int64_t>();
    auto data = std::make_shared<Kestrel::Cloud::DataService::MockDataService>(std::make_shared<MemoryPrefs>());
    _stopwatch = std::make_shared<Kestrel::Rewards::RewardStopwatch>(data, _time, _signals, rs);
    auto magic = std::make_shared<Magic>();
    _rewards = std::make_shared<Kestrel::Rewards::RewardController>(_stopwatch, magic, magic);
    _stopwatch->Initialize();
    std::string host = setting("Time", "ServiceHost");
    std::string scheme = setting("Time", "ServiceScheme");
    // Host and scheme are replaced together: with no host configured, the scheme from the settings
    // is ignored, since the loopback server is addressed over plain http.
    if (host.empty()) {
        host = "127.0.0.1:" + std::to_string(_server->Port());
        scheme = "http";
    }
    // Has to precede the GetTimeByInternet call in Build, which uses this host and scheme.
    Kestrel::Common::TimeUtil::Configure({host, scheme});

    // Local push: one reminder a day later, if that lands in waking hours (recorded in native.jsonl).
    _push = std::make_shared<Push::Local::LocalPushManager>(_settings.at("Push").get<Push::Local::LocalPushManager::Settings>());
    _push->CreatePushByIndex(Push::Local::LocalPushIDs::First, 0, _settings["Push"]["SecondPushTime"].get<int>());

    // The store catalogue.
    _products = std::make_shared<Kestrel::Trade::Products>(Kestrel::Trade::Products::FromJson(_settings.at("Store").at("Products")));

    // The file cache and native ads; cross promotion's downloads.
    Kestrel::FilesCache::FileDatabase::Settings cache;
    cache.PersistentDataPath = _dataDir;
    cache.ApplicationIdentifier = setting("Cache", "ApplicationIdentifier");
    cache.CompanyName = setting("Cache", "CompanyName");
    cache.ProductName = setting("Cache", "ProductName");
    cache.Http = _http;
    Kestrel::FilesCache::FileDatabase::Configure(cache);
    // Captures a plain pointer to the engine's assets, and copies go to two module-wide holders
    // below. Shutdown must therefore run while the engine still exists.
    auto decode = [assets = &engine.Assets()](const std::string& bytes, const std::string& name) {
        return assets->DecodeImage(bytes, name);
    };
    Kestrel::NativeAdvertising::NativeAdvertise::Initialize(decode);
    FernwaySDK::CrossPromo::Downloader::Instance().Configure(_http, decode);
    // Set before Build, so that if Build throws, Shutdown still releases the modules configured
    // above.
    _bound = true;
    Build(engine, std::move(fonts));
}

// Creates two top-level objects, the overlay root and the promotion manager, and records both in
// _objects for Shutdown. Widgets hang below the root and go with it.
void DemoModules::Build(Engine& engine, std::shared_ptr<Fonts> fonts) {
    Scene& scene = engine.Scene();
    _scene = &scene;
    auto rootObject = scene.CreateObject("ModulesDemo");
    _objects.push_back(rootObject->Self());
    scene.DontDestroyOnLoad(*rootObject);
    auto root = rootObject->AddComponent<UiRoot>();
    root->SetFonts(fonts);
    _root = root;
    _http->StartPolling(engine.Scheduler(), rootObject->Self());
    GameObject* r = rootObject.get();

    auto panel = Box(scene, r, "Panel", {0, 330}, {1000, 1160});
    panel->AddComponent<UiImage>()->SetSprite("UI/panel");
    Label(scene, r, "Heading", {0, 840}, {900, 90}, 58, "Modules over loopback", true)
        .Lock()->SetAlignment(TextAlign::Center);

    // The native banner: picture on the left, title and description beside it.
    auto banner = Box(scene, r, "NativeBanner", {0, 640}, {900, 260});
    banner->AddComponent<UiImage>()->SetSprite("UI/button_wide");
    auto picture = Box(scene, banner.get(), "Image", {-330, 0}, {200, 200});
    auto title = Label(scene, banner.get(), "Title", {110, 50}, {620, 80}, 44, "", true);
    auto description = Label(scene, banner.get(), "Description", {110, -45}, {620, 110}, 32, "");
    // The three targets are assigned after the component is added, so they are still unset while
    // AddComponent runs.
    auto ad = banner->AddComponent<Kestrel::NativeAdvertising::NativeBanner>();
    ad->_image = picture->AddComponent<UiImage>();
    ad->_title = title;
    ad->_description = description;
    Label(scene, r, "AdMark", {-400, 745}, {80, 40}, 26, "Ad", true);

    // Cross promotion: a manager and two tiles.
    auto managerObject = scene.CreateObject("CrossPromo");
    // Created without a parent, so destroying the overlay root would not remove it; it needs its
    // own entry.
    _objects.push_back(managerObject->Self());
    auto manager = managerObject->AddComponent<FernwaySDK::CrossPromo::CrossPromoManager>();
    manager->folderPath = _settings["CrossPromo"]["FolderPath"].get<std::string>();
    // The server's files lie below this folder in one named after kAppId, hence the trailing
    // slash.
    if (manager->folderPath.empty()) manager->folderPath = _server->Base() + "/promo/";
    manager->applicationIdentifier = _settings["CrossPromo"]["ApplicationIdentifier"].get<std::string>();
    manager->formatImage = _settings["CrossPromo"]["FormatImage"].get<std::string>();
    for (int i = 0; i < 2; ++i) {
        // The tiles sit 440 apart. Frame and picture share a centre, so a 300 frame around a 236
        // tile leaves a border of 32 on each side.
        const float x = i == 0 ? -220.0f : 220.0f;
        auto frame = Box(scene, r, "TileFrame", {x, 340}, {300, 300});
        frame->AddComponent<UiImage>()->SetSprite("UI/cell_frame");
        auto tile = Box(scene, r, "PromoTile", {x, 340}, {236, 236});
        tile->SetActive(false); // set up as a loaded view is, then enabled
        tile->AddComponent<UiImage>();
        auto slot = tile->AddComponent<FernwaySDK::CrossPromo::CrossPromoObject>();
        // Filled in while the tile is inactive, so the two slots already differ, 0 and 1, when
        // SetActive(true) enables them.
        slot->priority = i;
        auto click = tile->AddComponent<Clickable>();
        Handle<FernwaySDK::CrossPromo::CrossPromoObject> weak = slot;
        // The slot is looked up at click time through a handle, so the callback neither keeps it
        // alive nor touches it once destroyed.
        click->SetOnClick([weak] {
            if (auto s = weak.Lock()) s->OnClick();
        });
        tile->SetActive(true);
    }
    Label(scene, r, "PromoCaption", {0, 160}, {900, 60}, 34, "More from the makers of Vaultry").Lock()->SetAlignment(TextAlign::Center);

    // The balance, counting up as a currency update arrives; status lines below.
    auto balance = Label(scene, r, "Balance", {0, 70}, {900, 80}, 48, "", true);
    balance.Lock()->SetAlignment(TextAlign::Center);
    // The order counts: the redraw gets its label, signals and tweens, is initialised, and shows
    // the starting amount before the update is fired below. Fired earlier, the signal would find
    // no starting number to count from.
    auto redraw = balance.Lock()->gameObject().AddComponent<Kestrel::Trade::UI::CurrencyRedraw>();
    redraw->_format = "Balance: {0} coins";
    redraw->Construct(std::make_shared<LabelAdapter>(balance), _signals, engine.Tweens());
    redraw->Initialize();
    redraw->Redraw(static_cast<float>(_settings["Store"]["StartCurrency"].get<int>()));
    auto pack = _products->FindCurrencyPack("com.coins.2500");
    // A pack missing from the catalogue adds nothing, so the update then carries 100.
    _signals.Fire(Kestrel::Trade::TradeSignal::UpdateCurrency{100 + (pack ? pack->Quantity : 0)});
    _status = Label(scene, r, "Status", {0, -100}, {860, 230}, 30, "");
    // The answer arrives later and is stored through a captured this, so the callback must not run
    // after this object is gone. Tick shows "waiting" until the stored value is above zero.
    Kestrel::Common::TimeUtil::GetTimeByInternet(engine.Scheduler(), rootObject->Self(), *_http,
                                        [this](int t) { _internetTime = t; });
}

// Does nothing before Bind or after Shutdown, when the services it dereferences may not exist.
void DemoModules::Tick(Engine& engine) {
    if (!_bound) return;
    if (auto root = _root.Lock()) {
        // The size is refreshed before the pointer is handled, so that a click is tested against
        // the current window.
        root->SetScreenSize(engine.Window().Width(), engine.Window().Height());
        root->ProcessPointer(PointerFrom(engine.Input()));
    }
    _time->Tick();
    if (auto status = _status.Lock()) {
        // A negative delay means there is no estimate yet. Otherwise seconds are cut down to whole
        // hours and minutes: 5000 gives 5000 / 3600 = 1 h and 1400 / 60 = 23 min, and the last 59
        // seconds read as 0 h 0 min.
        const std::int64_t delay = _rewards->Delay();
        std::string text = "Trusted time: " + (_time->IsValid() ? std::to_string(_time->Timestamp()) : std::string("waiting")) +
                           "\nTime service: " + (_internetTime > 0 ? std::to_string(_internetTime) : std::string("waiting")) +
                           "\nNext reward in " + (delay < 0 ? std::string("(estimating)") : std::to_string(delay / 3600) + " h " +
                                                                                          std::to_string(delay % 3600 / 60) + " min") +
                           "\nCached files: " + std::to_string(Kestrel::FilesCache::FileDatabase::Instance()->Container().List.size()) +
                           "   Store packs: " + std::to_string(_products->CurrencyPacks.size());
        status->SetText(text);
    }
}

// Needs no check of _bound: without a living root the handle does not lock and nothing is drawn.
void DemoModules::Draw(RendererCanvas& canvas) {
    if (auto root = _root.Lock()) root->Draw(canvas);
}

// Clearing the flag first makes a second call, such as the destructor's after an explicit one,
// return at once. The stopwatch is disposed while the signals and time it was given still exist.
// Objects are destroyed immediately rather than queued, because what their components use is
// released just below.
void DemoModules::Shutdown() {
    if (!_bound) return;
    _bound = false;
    if (_stopwatch) _stopwatch->Dispose();
    // The overlay's components hold the tweens and the network: they go while both still exist.
    for (auto& o : _objects)
        if (auto object = o.Lock()) _scene->DestroyImmediate(*object);
    _objects.clear();
    // These module-wide holders received the image decoder or the HTTP client from Bind. They are
    // cleared after the widgets that use them and before this object drops its own reference to
    // the client.
    Kestrel::NativeAdvertising::NativeAdvertise::Shutdown();
    FernwaySDK::CrossPromo::Downloader::Instance().Reset();
    Kestrel::FilesCache::FileDatabase::Reset();
    _time.reset();
    _http.reset();
}

} // namespace Vaultry::App
