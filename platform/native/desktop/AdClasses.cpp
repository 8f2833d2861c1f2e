/*
 * Simulates the phone's advertising objects on the desktop: constructors fill the method and field
 * tables with lambdas, which HostObject checks and runs. The activity leads to the proxy and the
 * proxy to one controller of each advert kind, each made on first request and handed out again
 * afterwards. Full-screen adverts run on time: a call only sets a due time, and Update later sends
 * the outcome to the listener object. Delay, length, fill and the native-ad entries come from the
 * host.
 */
#include <algorithm>
#include <cmath>
#include "platform/log/Log.h"
#include "platform/native/desktop/HostClasses.h"
#include "platform/native/desktop/SdkHost.h"

namespace Platform::Native::Desktop {

using K = ArgKind;
using R = ResultKind;

// ---- full-screen adverts ----

FullscreenAd::FullscreenAd(SdkHost& host, bool video)
    : HostObject(host, video ? kVideoClass : kInterstitialClass, video ? "video" : "interstitial", false),
      _video(video) {
    AddMethod("preloadAd", {}, R::Void, [this](const Args&) {
        StartLoad();
        return Value{};
    });
    AddMethod("showAd", {}, R::Void, [this](const Args&) {
        Show();
        return Value{};
    });
    host.AddFullscreen(this);
    StartLoad();
}

// Only the due time is overwritten. With a delay of 2 s, requests at 10 and 11 get a single
// answer, on the first Update at or after 13. An advert that is already loaded stays showable
// until then.
void FullscreenAd::StartLoad() {
    // A new request replaces one still running.
    _loadDue = _host.Now() + _host.Settings().adDelay;
}

void FullscreenAd::Show() {
    if (Showing()) {
        Log::Warning(std::string(ClassName()) + ".showAd: already showing");
        return;
    }
    if (!_loaded) {
        // A real SDK would show nothing; the caller's own timeout answers.
        Log::Warning(std::string(ClassName()) + ".showAd: no advert is loaded");
        return;
    }
    // Asked last, after the advert's own checks, because a successful BeginFullscreen has to be
    // matched by the EndFullscreen in Update. A refusal leaves _loaded set, so a later showAd can
    // still succeed.
    if (!_host.BeginFullscreen(*this)) {
        Log::Warning(std::string(ClassName()) + ".showAd: another full-screen advert is showing");
        return;
    }
    // One show uses the advert up; the next show needs another finished load.
    _loaded = false;
    _showEnd = _host.Now() + _host.Settings().adLength;
}

float FullscreenAd::SecondsRemaining() const {
    // The end time may have passed before Update clears it, so the difference is kept from going
    // below 0.
    return _showEnd ? static_cast<float>(std::max(0.0, *_showEnd - _host.Now())) : 0.0f;
}

// Must be called regularly, since load answers and the end of a show happen only here. Each due
// time is cleared when it is reached, so its messages go out once.
void FullscreenAd::Update() {
    double now = _host.Now();
    if (_loadDue && now >= *_loadDue) {
        _loadDue.reset();
        // Fill is asked when the answer falls due, not when the load was requested, so a change
        // during the delay decides the result.
        _loaded = _host.Fill();
        _host.Send(kListenerObject, Channel(), _loaded ? "READY" : "FAIL");
    }
    if (_showEnd && now >= *_showEnd) {
        _showEnd.reset();
        _host.EndFullscreen(*this);
        if (_video) _host.Send(kListenerObject, Channel(), "REWARD");
        _host.Send(kListenerObject, Channel(), "SHOWED");
    }
}

// ---- banner ----

BannerAd::BannerAd(SdkHost& host) : HostObject(host, kBannerClass, "banner", false) {
    AddMethod("show", {K::Int, K::Int}, R::Void, [this](const Args& a) {
        // Destroying is final for this object, and the proxy's initBanner keeps returning the same
        // one.
        if (_destroyed) {
            Log::Warning(std::string(kBannerClass) + ".show: the banner was destroyed");
            return Value{};
        }
        _shown = true;
        // HostObject::Call has already matched the arguments to {Int, Int}, so neither the index
        // nor std::get can fail.
        _position = std::get<std::int32_t>(a[0]);
        _scene = std::get<std::int32_t>(a[1]);
        return Value{};
    });
    AddMethod("hide", {}, R::Void, [this](const Args&) {
        _shown = false;
        return Value{};
    });
    AddMethod("destroy", {}, R::Void, [this](const Args&) {
        _shown = false;
        _destroyed = true;
        return Value{};
    });
    AddMethod("getBannerHeightPX", {}, R::Int, [this](const Args&) { return Value{std::int32_t(Height())}; });
    host.SetBanner(this);
}

// Without fill the banner view stays empty: nothing to draw and no height.
bool BannerAd::Visible() const { return _shown && !_destroyed && _host.Fill(); }
// Does not look at _shown: a hidden banner still reports its height while there is fill.
int BannerAd::Height() const { return _destroyed || !_host.Fill() ? 0 : _host.Settings().bannerHeight; }

// ---- native-ad list ----

NativeAdList::NativeAdList(SdkHost& host) : HostObject(host, kNativeAdClass, "nativeAd", false) {
    // Adds only the entries beyond those already held: with 5 in the host's list the first call
    // loads 5 and the next adds none. The cursor stays where it is.
    AddMethod("loadMore", {}, R::Void, [this](const Args&) {
        const auto& all = _host.NativeAds();
        if (_host.Fill())
            for (size_t i = _ads.size(); i < all.size(); ++i) _ads.push_back(all[i]);
        return Value{};
    });
    AddMethod("clean", {}, R::Void, [this](const Args&) {
        _ads.clear();
        // Reset together with the list, because getCurrentJSON indexes with the cursor unchecked
        // once the list is not empty.
        _cursor = 0;
        return Value{};
    });
    AddMethod("sendClick", {K::Int}, R::Void, [this](const Args& a) {
        // The number is recorded as given, without comparing it with the loaded ads.
        _host.AddNativeClick(std::get<std::int32_t>(a[0]));
        Log::Info("Native ad click " + std::to_string(std::get<std::int32_t>(a[0])));
        return Value{};
    });
    AddMethod("sendImpression", {K::Int}, R::Void, [this](const Args& a) {
        _host.AddNativeImpression(std::get<std::int32_t>(a[0]));
        Log::Info("Native ad impression " + std::to_string(std::get<std::int32_t>(a[0])));
        return Value{};
    });
    AddMethod("getTotalCount", {}, R::Int, [this](const Args&) { return Value{std::int32_t(_ads.size())}; });
    AddMethod("getCurrentIndex", {}, R::Int, [this](const Args&) { return Value{std::int32_t(_cursor)}; });
    // The ad under the cursor, then the cursor moves on (round the list); empty when none is loaded.
    AddMethod("getCurrentJSON", {}, R::String, [this](const Args&) {
        // Leaving here also keeps the modulo below from dividing by zero.
        if (_ads.empty()) return Value{std::string()};
        std::string text = _ads[_cursor].dump();
        // With 3 ads the cursor goes 0, 1, 2, 0. A getCurrentIndex after this call therefore names
        // the next ad; to learn the index of the returned one, ask before.
        _cursor = (_cursor + 1) % static_cast<int>(_ads.size());
        return Value{text};
    });
    // The desktop has no installed packages.
    AddMethod("isPackageExists", {}, R::Bool, [](const Args&) { return Value{false}; });
}

// ---- proxy and activity ----

AdProxy::AdProxy(SdkHost& host) : HostObject(host, kProxyClass, "proxy", false) {
    // One controller of each kind; asking again gives the same one.
    AddMethod("initVideo", {}, R::Object, [this](const Args&) {
        // The proxy keeps a plain pointer and never deletes it, so it relies on the host keeping
        // the object alive.
        if (!_video) _video = &_host.Make<FullscreenAd>(true);
        return Value{_host.RefTo(*_video)};
    });
    AddMethod("initInterstitial", {}, R::Object, [this](const Args&) {
        if (!_interstitial) _interstitial = &_host.Make<FullscreenAd>(false);
        return Value{_host.RefTo(*_interstitial)};
    });
    AddMethod("initBanner", {}, R::Object, [this](const Args&) {
        if (!_banner) _banner = &_host.Make<BannerAd>();
        return Value{_host.RefTo(*_banner)};
    });
    // Reading this field is what creates the list; it starts empty until loadMore is called.
    AddField("nativeAd", R::Object, [this]() {
        if (!_nativeAd) _nativeAd = &_host.Make<NativeAdList>();
        return Value{_host.RefTo(*_nativeAd)};
    });
}

// Shares its class name with AdProxy but is marked as a class, so its errors speak of static
// members and its journal label is the class name.
AdProxyClass::AdProxyClass(SdkHost& host) : HostObject(host, kProxyClass, kProxyClass, true) {
    AddMethod("showAppwall", {K::String}, R::Void, [this](const Args& a) {
        const auto& title = std::get<std::string>(a[0]);
        _host.AddAppwall(title);
        Log::Info("App wall: " + title);
        return Value{};
    });
}

PackageManager::PackageManager(SdkHost& host) : HostObject(host, "android.content.pm.PackageManager", "packageManager", false) {
    AddMethod("getLaunchIntentForPackage", {K::String}, R::Object, [this](const Args& a) {
        const auto& package = std::get<std::string>(a[0]);
        const auto& installed = _host.Settings().installedApps;
        // An unlisted package gives a none object, not an error, so callers must test the result.
        // The name has to match exactly, including case.
        if (std::find(installed.begin(), installed.end(), package) == installed.end()) return Value{NativeObject{}};
        // Unlike the cached objects, a new intent is made for each successful lookup.
        return Value{_host.RefTo(_host.Make<LaunchIntent>(package))};
    });
}

// Registers no methods or fields, so a Call or Get on it throws NativeError.
LaunchIntent::LaunchIntent(SdkHost& host, const std::string& package)
    : HostObject(host, "android.content.Intent", "intent:" + package, false) {}

Activity::Activity(SdkHost& host) : HostObject(host, kActivityClass, "activity", false) {
    AddMethod("getPackageManager", {}, R::Object, [this](const Args&) {
        if (!_packages) _packages = &_host.Make<PackageManager>();
        return Value{_host.RefTo(*_packages)};
    });
    AddField("proxy", R::Object, [this]() {
        if (!_proxy) _proxy = &_host.Make<AdProxy>();
        return Value{_host.RefTo(*_proxy)};
    });
}

} // namespace Platform::Native::Desktop
