#pragma once
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <nlohmann/json_fwd.hpp>
#include "platform/native/MessageQueue.h"
#include "platform/native/Native.h"
#include "platform/native/desktop/HostSettings.h"

namespace Platform {
class Clock;
}

namespace Platform::Native::Desktop {

class HostObject;
class FullscreenAd;
class BannerAd;

enum class FullscreenKind { None, Video, Interstitial };

// What the host shows right now; the app draws it (banner strip, full-screen advert with countdown).
struct HostView {
    bool bannerShown = false;
    int bannerHeight = 0;   // pixels at the 1080-wide reference
    int bannerPosition = 0; // the position value given to "show"
    FullscreenKind fullscreen = FullscreenKind::None;
    float secondsRemaining = 0; // of the full-screen advert
    int countdown = 0;          // whole seconds left, as shown to the player
};

struct CrashReport {
    std::string message, stackTrace;
};

struct ScheduledPush {
    std::string method; // "StartPush", "StartRepeatPush" or "StartPushInTime"
    std::int64_t delay = 0, repeat = 0;
    std::int32_t hour = -1;
    std::string title, message;
};

// The desktop stand-in for the phone's SDK: the activity with its advertising proxy, full-screen,
// banner and native-ad objects, and the static classes for analytics, push, crash reports and
// native ads. Every call that reaches it is appended to native.jsonl in the data folder together
// with every message it sends back; analytics calls also go to analytics.jsonl. Timing follows the
// clock's real (unscaled) time, which is simulated under a simulated clock.
class SdkHost : public IBackend, public std::enable_shared_from_this<SdkHost> {
public:
    // Creates the data folder if needed; throws std::runtime_error when the journals cannot be opened.
    static std::shared_ptr<SdkHost> Create(HostSettings settings, const std::filesystem::path& dataDir,
                                           const std::filesystem::path& assetDir, Clock& clock,
                                           std::shared_ptr<MessageQueue> messages);
    ~SdkHost() override;

    NativeObject CurrentActivity() override;
    NativeClass FindClass(const std::string& qualifiedName) override;

    // Once per frame: finishes loads and full-screen adverts whose time has come.
    void Update();

    HostView View() const;
    // False under --ads offline.
    bool NetworkReachable() const { return _settings.ads != AdsMode::Offline; }
    const HostSettings& Settings() const { return _settings; }

    // What the logging classes received.
    const std::vector<CrashReport>& Crashes() const { return _crashes; }
    const std::map<std::int32_t, ScheduledPush>& Pushes() const { return _pushes; }
    const std::vector<std::int32_t>& NativeClicks() const { return _nativeClicks; }
    const std::vector<std::int32_t>& NativeImpressions() const { return _nativeImpressions; }
    const std::vector<std::string>& AppwallTitles() const { return _appwallTitles; }

    std::filesystem::path JournalPath() const { return _dataDir / "native.jsonl"; }
    std::filesystem::path AnalyticsPath() const { return _dataDir / "analytics.jsonl"; }
    std::filesystem::path NativeAdsPath() const {
        return _settings.nativeAdsFile.empty() ? _assetDir / "sdk" / "native_ads.json" : std::filesystem::path(_settings.nativeAdsFile);
    }

    // Reads and checks a native-ads file: {"List":[{"title","description","image"}, ...]}.
    // A missing or malformed file is a NativeError naming the file and the fault.
    static std::vector<nlohmann::ordered_json> LoadNativeAds(const std::filesystem::path& file);

    // ---- used by the host's own classes ----
    void Record(const std::string& target, const std::string& method, const Args& args);
    void Send(const std::string& to, const std::string& method, const std::string& arg);
    void AppendAnalytics(const nlohmann::ordered_json& line);
    double Now() const;
    bool Fill() const { return _settings.ads == AdsMode::Fill; }
    // The native-ad catalogue, read on first use (a bad file raises each time until it is fixed).
    const std::vector<nlohmann::ordered_json>& NativeAds();
    // Full-screen adverts hold game time while they cover the game.
    bool BeginFullscreen(FullscreenAd& ad);
    void EndFullscreen(FullscreenAd& ad);
    void AddFullscreen(FullscreenAd* ad) { _fullscreens.push_back(ad); }
    void SetBanner(BannerAd* banner) { _banner = banner; }
    template <class T, class... A>
    T& Make(A&&... args) {
        auto p = std::make_unique<T>(*this, std::forward<A>(args)...);
        T& ref = *p;
        _objects.push_back(std::move(p));
        return ref;
    }
    NativeObject RefTo(HostObject& o);
    void AddCrash(CrashReport report) { _crashes.push_back(std::move(report)); }
    void SetPush(std::int32_t id, ScheduledPush push) { _pushes[id] = std::move(push); }
    void StopPush(std::int32_t id) { _pushes.erase(id); }
    void AddNativeClick(std::int32_t index) { _nativeClicks.push_back(index); }
    void AddNativeImpression(std::int32_t index) { _nativeImpressions.push_back(index); }
    void AddAppwall(std::string title) { _appwallTitles.push_back(std::move(title)); }

private:
    SdkHost(HostSettings settings, const std::filesystem::path& dataDir, const std::filesystem::path& assetDir,
            Clock& clock, std::shared_ptr<MessageQueue> messages);
    void RegisterClasses();
    static void OpenLines(std::ofstream& out, const std::filesystem::path& path);
    void WriteLine(std::ofstream& out, const std::filesystem::path& path, const nlohmann::ordered_json& line);

    HostSettings _settings;
    std::filesystem::path _dataDir, _assetDir;
    Clock& _clock;
    std::shared_ptr<MessageQueue> _messages;
    std::ofstream _journal, _analytics;
    std::vector<std::unique_ptr<HostObject>> _objects;   // live for the host's life
    std::map<std::string, HostObject*> _classes;
    HostObject* _activity = nullptr;
    std::vector<FullscreenAd*> _fullscreens;
    BannerAd* _banner = nullptr;
    FullscreenAd* _showing = nullptr;
    float _savedTimeScale = 1;
    std::optional<std::vector<nlohmann::ordered_json>> _nativeAds;
    std::vector<CrashReport> _crashes;
    std::map<std::int32_t, ScheduledPush> _pushes;
    std::vector<std::int32_t> _nativeClicks, _nativeImpressions;
    std::vector<std::string> _appwallTitles;
};

} // namespace Platform::Native::Desktop
