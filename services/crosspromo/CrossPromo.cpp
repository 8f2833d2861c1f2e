/*
 * Reads a list of promoted apps from a JSON manifest, reorders it, and fetches text and pictures
 * over HTTP. FromJson builds the items, Shuffle mixes them, and DeleteExcess moves disabled or
 * installed apps to the back; run after Shuffle, it keeps the mixed order within both groups.
 * Whether an app is installed is answered by a check the program sets, or else by the phone's
 * package manager. Unusable manifests and failed downloads end in a log line and not in an
 * exception.
 */
#include "services/crosspromo/CrossPromo.h"
#include <chrono>
#include <random>
#include "platform/core/UntrustedJson.h"
#include "platform/log/Log.h"
#include "platform/native/Native.h"

namespace FernwaySDK::CrossPromo {

using Platform::Log;

namespace {

// A missing field and one of another type both give an empty string, so the rest of the item still
// loads.
std::string Text(const nlohmann::json& j, const char* name) {
    auto it = j.find(name);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::function<bool(const std::string&)>& InstalledCheck() {
    static std::function<bool(const std::string&)> check;
    return check;
}

// An app counts as installed when the package manager has a launch intent for it, so one without a
// launchable activity counts as absent. A missing runtime, activity or manager is thrown into the
// handler below, and like a failed call it answers false.
bool AskPackageManager(const std::string& bundleID) {
    using namespace Platform::Native;
    Log::Info(" ********LaunchOtherApp ");
    try {
        auto backend = Runtime::Backend();
        if (!backend) throw NativeError("no phone side");
        auto activity = backend->CurrentActivity();
        if (!activity) throw NativeError("no current activity");
        auto pm = activity->Call("getPackageManager", {}, ResultKind::Object);
        auto manager = std::get_if<NativeObject>(&pm);
        if (!manager || !*manager) throw NativeError("no package manager");
        auto intent = (*manager)->Call("getLaunchIntentForPackage", {bundleID}, ResultKind::Object);
        auto launch = std::get_if<NativeObject>(&intent);
        return launch && *launch;
    } catch (const std::exception& e) {
        Log::Info(std::string("exception") + e.what());
        return false;
    }
}

} // namespace

CrossPromoArray CrossPromoArray::FromJson(const std::string& text) {
    CrossPromoArray out;
    std::string error;
    auto j = Platform::ParseUntrustedJson(text, &error, {1024 * 1024, 8});
    if (!j) {
        // Empty text gives the same empty list, but without a warning.
        if (!text.empty()) Log::Warning("Cross promotion: the manifest is not JSON (" + error + ")");
        return out;
    }
    if (!j->is_object() || !j->contains("apps") || !(*j)["apps"].is_array()) {
        Log::Warning("Cross promotion: the manifest has no list of apps");
        return out;
    }
    for (const auto& e : (*j)["apps"]) {
        // The cap counts items taken, so skipped entries that are not objects use up no places.
        if (out.apps.size() >= kMaxApps) break;
        if (!e.is_object()) continue;
        CrossPromoItem item;
        item.package = Text(e, "package");
        item.picture = Text(e, "picture");
        item.link = Text(e, "link");
        auto en = e.find("enabled");
        // Only a JSON true enables an item; a missing field, 1 or "true" leaves it disabled.
        item.enabled = en != e.end() && en->is_boolean() && en->get<bool>();
        item.title = Text(e, "title");
        item.description = Text(e, "description");
        out.apps.push_back(std::move(item));
    }
    return out;
}

void CrossPromo::Shuffle(std::optional<std::uint64_t> seed) {
    std::mt19937_64 rng(seed.value_or(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count())));
    // A Fisher-Yates shuffle from the end: with four apps n runs 4, 3, 2, and each pass draws from
    // the first n places and settles place n - 1. Lists of zero or one app are left as they are.
    for (size_t n = apps.size(); n >= 2; --n) {
        const size_t i = std::uniform_int_distribution<size_t>(0, n - 1)(rng);
        std::swap(apps[i], apps[n - 1]);
    }
}

// Splits the list in two and joins it again, dropping no item. With A and D enabled and not
// installed, B disabled and C installed, the order A, B, C, D becomes A, D, B, C.
void CrossPromo::DeleteExcess() {
    std::vector<CrossPromoItem> kept, taken;
    for (auto& app : apps) {
        // Testing enabled first spares disabled apps the install check, which may call into the
        // phone side.
        if (!app.enabled || IsAppInstalled(app.package)) taken.push_back(std::move(app));
        else kept.push_back(std::move(app));
    }
    for (auto& app : taken) kept.push_back(std::move(app));
    apps = std::move(kept);
}

bool CrossPromo::IsAppInstalled(const std::string& bundleID) {
    if (auto& check = InstalledCheck()) return check(bundleID);
    return AskPackageManager(bundleID);
}

void CrossPromo::SetInstalledCheck(std::function<bool(const std::string&)> check) { InstalledCheck() = std::move(check); }

JsonParcer& JsonParcer::Instance() {
    static JsonParcer instance;
    return instance;
}

Downloader& Downloader::Instance() {
    static Downloader instance;
    return instance;
}

void Downloader::Configure(std::shared_ptr<Platform::Http> http, ImageDecoder decoder) {
    _http = std::move(http);
    _decoder = std::move(decoder);
}

void Downloader::Reset() {
    _http.reset();
    _decoder = nullptr;
}

// A null result means that no request was started and onText will not be called. A failed request
// does not call it either, so a caller must not depend on hearing back.
std::shared_ptr<Platform::HttpRequest> Downloader::LoadingResource(const std::string& url,
                                                                   std::function<void(const std::string&)> onText) {
    if (!_http) {
        Log::Warning("Cross promotion: no network for " + url);
        return nullptr;
    }
    return _http->Get(url, [url, onText = std::move(onText)](const Platform::HttpResult& r) {
        if (!r.Succeeded()) {
            Log::Warning("Cross promotion: " + url + ": " + r.Error);
            return;
        }
        if (onText) onText(r.Body);
    });
}

std::shared_ptr<Platform::HttpRequest> Downloader::LoadingResource(
    const std::string& url, std::function<void(std::shared_ptr<Platform::Sprite>)> onTexture) {
    if (!_http) {
        Log::Warning("Cross promotion: no network for " + url);
        return nullptr;
    }
    return _http->Get(url, [this, url, onTexture = std::move(onTexture)](const Platform::HttpResult& r) {
        if (!r.Succeeded()) {
            Log::Warning("Cross promotion: " + url + ": " + r.Error);
            return;
        }
        std::string error = "no picture decoder";
        // The decoder is read when the answer arrives, not when the request starts, so a Configure
        // or Reset in between affects pictures still under way. Without a decoder no sprite is
        // delivered.
        auto sprite = _decoder ? _decoder(r.Body, url) : nullptr;
        if (!sprite) {
            Log::Warning("Cross promotion: " + url + " is not a picture (" + error + ")");
            return;
        }
        if (onTexture) onTexture(std::move(sprite));
    });
}

} // namespace FernwaySDK::CrossPromo
