#pragma once
#include <string>
#include <vector>

namespace Platform::Native::Desktop {

// What the desktop advertising SDK answers: ads (fill), none (nofill), or no network (offline,
// which also makes reachability report none).
enum class AdsMode { Fill, NoFill, Offline };

// The desktop host's switches: --ads fill|nofill|offline, --ad-delay SECONDS, --ad-length SECONDS.
struct HostSettings {
    AdsMode ads = AdsMode::Fill;
    float adDelay = 1.0f;   // from "preloadAd" (or creation) to READY / FAIL, real time
    float adLength = 3.0f;  // how long a full-screen ad covers the game, real time
    int bannerHeight = 150; // pixels at the 1080-wide reference (a 50 dp banner at 3x)
    // Packages the package manager reports as installed (--installed-apps a,b,c).
    std::vector<std::string> installedApps;
    // The native-ad catalogue in place of the assets' sdk/native_ads.json (empty: that one).
    std::string nativeAdsFile;

    // Applies one switch ("--ads", "fill"; "--installed-apps", "com.a,com.b"). False when the name is not one of ours; a bad value
    // throws std::invalid_argument naming the switch.
    bool TryApply(const std::string& name, const std::string& value);
    // Picks our switches out of a command line ("--ads nofill" or "--ads=nofill"), ignoring the rest.
    static HostSettings FromArgs(const std::vector<std::string>& args);
    static bool IsSwitch(const std::string& name);
};

const char* ToString(AdsMode mode);

} // namespace Platform::Native::Desktop
