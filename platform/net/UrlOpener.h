#pragma once
#include <functional>
#include <string>

namespace Platform {

// Opens a link with the system (browser or store) through SDL's URL opener; never through a shell.
// Only https links and the stores' own schemes are opened; anything else is refused and logged.
class UrlOpener {
public:
    // "https://...", "market://...", "itms-apps://...", "itms-appss://...": a scheme of ours followed
    // by something, no control characters or spaces.
    static bool IsAllowed(const std::string& url);
    // True when the link was handed to the system.
    static bool Open(const std::string& url);
    // Replaces the system opener (tests, headless runs); empty restores SDL's. Returns the previous one.
    using Handler = std::function<bool(const std::string& url)>;
    static Handler SetHandler(Handler handler);
};

} // namespace Platform
