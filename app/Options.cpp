#include "app/Options.h"
#include <cstdlib>
#include <string_view>

#ifndef VAULTRY_ASSET_DIR
#define VAULTRY_ASSET_DIR "assets"
#endif

namespace Vaultry::App {

std::string DefaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/vaultry";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/vaultry";
    return ".vaultry";
}

std::string HelpText() {
    return R"(Usage: vaultry [options]

A room-escape puzzle game.

Options:
  --help                 show this text and exit
  --data-dir DIR         where preferences, logs and the phone-side files go
                         (default: $XDG_DATA_HOME/vaultry, else ~/.local/share/vaultry)
  --asset-dir DIR        where the game's assets are (default: the source tree's assets/)
  --headless             no window; render off screen (screenshots still work)
  --sim-time             simulated clock: 1/60 s per frame, as fast as the CPU allows
  --frames N             quit after N frames
  --screenshot FILE      write the last frame as PNG before quitting
  --script FILE          play a script, then quit (exit 0: ran to its end, 1: an expect
                         failed, 2: bad script)
  --autoplay             play every level's walkthrough in the window, from the menu on
  --seed N               seed every random draw of the game
  --check-assets         validate every shipped asset; exit 0, or 2 with the messages
  --size WxH             window size in pixels (default: as the window was left, else 540x960)
  --ads MODE             advertising stand-in: fill, nofill or offline (default fill)
  --ad-delay SECONDS     time an advert takes to load (default 1)
  --ad-length SECONDS    time a full-screen advert shows (default 3)
  --debug-log            print the developers' debug log
)";
}

namespace {
long ParseLong(std::string_view opt, const std::string& v, long min) {
    char* end = nullptr;
    long n = std::strtol(v.c_str(), &end, 10);
    if (v.empty() || *end != '\0' || n < min)
        throw UsageError(std::string(opt) + " needs a whole number of at least " + std::to_string(min) + ", got '" + v + "'");
    return n;
}
float ParseSeconds(std::string_view opt, const std::string& v) {
    char* end = nullptr;
    float f = std::strtof(v.c_str(), &end);
    if (v.empty() || *end != '\0' || !(f >= 0) || f > 3600)
        throw UsageError(std::string(opt) + " needs a number of seconds, got '" + v + "'");
    return f;
}
} // namespace

Options ParseOptions(int argc, const char* const* argv) {
    Options o;
    o.dataDir = DefaultDataDir();
    o.assetDir = VAULTRY_ASSET_DIR;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw UsageError(a + " needs a value");
            return argv[++i];
        };
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--data-dir") o.dataDir = value();
        else if (a == "--asset-dir") o.assetDir = value();
        else if (a == "--headless") o.headless = true;
        else if (a == "--sim-time") o.simTime = true;
        else if (a == "--frames") o.frames = ParseLong(a, value(), 1);
        else if (a == "--screenshot") o.screenshot = value();
        else if (a == "--script") o.script = value();
        else if (a == "--autoplay") o.autoplay = true;
        else if (a == "--seed") o.seed = static_cast<std::uint64_t>(ParseLong(a, value(), 0));
        else if (a == "--check-assets") o.checkAssets = true;
        else if (a == "--debug-log") o.debugLog = true;
        else if (a == "--ads") {
            o.ads = value();
            if (o.ads != "fill" && o.ads != "nofill" && o.ads != "offline")
                throw UsageError("--ads takes fill, nofill or offline, got '" + o.ads + "'");
        } else if (a == "--ad-delay") o.adDelay = ParseSeconds(a, value());
        else if (a == "--ad-length") o.adLength = ParseSeconds(a, value());
        else if (a == "--size") {
            std::string v = value();
            auto x = v.find('x');
            if (x == std::string::npos) throw UsageError("--size takes WxH, e.g. 768x1024, got '" + v + "'");
            o.width = static_cast<int>(ParseLong(a, v.substr(0, x), 64));
            o.height = static_cast<int>(ParseLong(a, v.substr(x + 1), 64));
            o.sizeGiven = true;
        } else throw UsageError("unknown option '" + a + "' (see --help)");
    }
    if (o.dataDir.empty()) throw UsageError("--data-dir cannot be empty");
    return o;
}

} // namespace Vaultry::App
