/*
 * Turns command-line switches into settings for the desktop host. FromArgs splits each argument,
 * passes over names IsSwitch does not know and gives the rest to TryApply, which throws
 * std::invalid_argument on a bad value. A new switch has to be added to both, or FromArgs will
 * ignore it.
 */
#include "platform/native/desktop/HostSettings.h"
#include <cmath>
#include <stdexcept>

namespace Platform::Native::Desktop {
namespace {
float Seconds(const std::string& name, const std::string& value) {
    size_t used = 0;
    float s = 0;
    try {
        s = std::stof(value, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // std::stof stops at the first character it cannot use, so "2s" yields 2 with used = 1 and
    // fails the length test. It also accepts "inf" and "nan", which isfinite turns away.
    if (used == 0 || used != value.size() || !std::isfinite(s) || s < 0)
        throw std::invalid_argument(name + " takes a number of seconds (0 or more), not '" + value + "'");
    return s;
}
} // namespace

const char* ToString(AdsMode mode) {
    switch (mode) {
    case AdsMode::Fill: return "fill";
    case AdsMode::NoFill: return "nofill";
    case AdsMode::Offline: return "offline";
    }
    return "fill";
}

bool HostSettings::IsSwitch(const std::string& name) {
    return name == "--ads" || name == "--ad-delay" || name == "--ad-length" || name == "--installed-apps";
}

bool HostSettings::TryApply(const std::string& name, const std::string& value) {
    if (name == "--ads") {
        if (value == "fill") ads = AdsMode::Fill;
        else if (value == "nofill") ads = AdsMode::NoFill;
        else if (value == "offline") ads = AdsMode::Offline;
        else throw std::invalid_argument("--ads takes fill, nofill or offline, not '" + value + "'");
        return true;
    }
    if (name == "--ad-delay") {
        adDelay = Seconds(name, value);
        return true;
    }
    if (name == "--installed-apps") {
        // A repeated switch replaces the earlier list, and an empty value leaves it empty.
        installedApps.clear();
        size_t start = 0;
        while (start <= value.size()) {
            size_t end = value.find(',', start);
            if (end == std::string::npos) end = value.size();
            // Empty entries are dropped: "a,,b" gives "a" and "b". Spaces are not trimmed and
            // become part of the name.
            if (end > start) installedApps.push_back(value.substr(start, end - start));
            start = end + 1;
        }
        return true;
    }
    if (name == "--ad-length") {
        adLength = Seconds(name, value);
        return true;
    }
    return false;
}

HostSettings HostSettings::FromArgs(const std::vector<std::string>& args) {
    HostSettings s;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        size_t eq = a.find('=');
        // Without an equals sign eq is npos, and substr then returns the whole argument.
        std::string name = a.substr(0, eq);
        if (!IsSwitch(name)) continue;
        if (eq != std::string::npos) {
            s.TryApply(name, a.substr(eq + 1));
        } else {
            if (i + 1 >= args.size()) throw std::invalid_argument(name + " needs a value");
            // Steps over the value so that it is not read as a switch itself. Whatever comes next
            // is taken: "--ads --ad-delay" throws, with "--ad-delay" as the bad value.
            s.TryApply(name, args[++i]);
        }
    }
    return s;
}

} // namespace Platform::Native::Desktop
