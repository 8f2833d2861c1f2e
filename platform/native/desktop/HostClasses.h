#pragma once
#include <optional>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include "platform/native/desktop/HostObject.h"

// The phone-side classes the desktop host offers. Class names of the advertising objects are the
// host's own; the static classes carry the names the game calls.
namespace Platform::Native::Desktop {

inline constexpr const char* kActivityClass = "sdk.GameActivity";
inline constexpr const char* kProxyClass = "sdk.AdProxy";
inline constexpr const char* kVideoClass = "sdk.VideoAd";
inline constexpr const char* kInterstitialClass = "sdk.InterstitialAd";
inline constexpr const char* kBannerClass = "sdk.BannerAd";
inline constexpr const char* kNativeAdClass = "sdk.NativeAdList";
inline constexpr const char* kAnalyticsClass = "sdk.Analytics";
inline constexpr const char* kPushClass = "sdk.push.local.PushManager";
inline constexpr const char* kCrashClass = "sdk.CrashReportHandler";
inline constexpr const char* kNativeSdkClass = "kestrel.sdk.Native";
// The scene object the advertising SDK answers.
inline constexpr const char* kListenerObject = "ADSDK";

// A full-screen advert (video or interstitial): loads when created and on "preloadAd", answers
// READY or FAIL after the ad delay, and on "showAd" covers the game for the ad length, then sends
// REWARD (videos) and SHOWED.
class FullscreenAd : public HostObject {
public:
    FullscreenAd(SdkHost& host, bool video);
    bool IsVideo() const { return _video; }
    bool Loaded() const { return _loaded; }
    bool Showing() const { return _showEnd.has_value(); }
    float SecondsRemaining() const;
    void Update();

private:
    void StartLoad();
    void Show();
    const char* Channel() const { return _video ? "VIDEO" : "INTERSTITIAL"; }

    bool _video;
    bool _loaded = false;
    std::optional<double> _loadDue, _showEnd;
};

class BannerAd : public HostObject {
public:
    explicit BannerAd(SdkHost& host);
    bool Visible() const;
    int Height() const;
    int Position() const { return _position; }

private:
    bool _shown = false, _destroyed = false;
    int _position = 0, _scene = 0;
};

// The proxy's list of native ads, served from the host's native-ad file.
class NativeAdList : public HostObject {
public:
    explicit NativeAdList(SdkHost& host);

private:
    std::vector<nlohmann::ordered_json> _ads;
    int _cursor = 0;
};

class AdProxy : public HostObject {
public:
    explicit AdProxy(SdkHost& host);

private:
    FullscreenAd* _video = nullptr;
    FullscreenAd* _interstitial = nullptr;
    BannerAd* _banner = nullptr;
    NativeAdList* _nativeAd = nullptr;
};

class AdProxyClass : public HostObject {
public:
    explicit AdProxyClass(SdkHost& host);
};

// The package manager: a launch intent for the packages the host settings list as installed.
class PackageManager : public HostObject {
public:
    explicit PackageManager(SdkHost& host);
};

class LaunchIntent : public HostObject {
public:
    LaunchIntent(SdkHost& host, const std::string& package);
};

class Activity : public HostObject {
public:
    explicit Activity(SdkHost& host);

private:
    AdProxy* _proxy = nullptr;
    PackageManager* _packages = nullptr;
};

class AnalyticsClass : public HostObject {
public:
    explicit AnalyticsClass(SdkHost& host);
};

class PushManagerClass : public HostObject {
public:
    explicit PushManagerClass(SdkHost& host);
};

class CrashReportClass : public HostObject {
public:
    explicit CrashReportClass(SdkHost& host);
};

// "kestrel.sdk.Native": hands out the native-ad file's entries one by one after "refresh".
class NativeSdkClass : public HostObject {
public:
    explicit NativeSdkClass(SdkHost& host);

private:
    bool _initialized = false;
    int _served = 0;
};

} // namespace Platform::Native::Desktop
