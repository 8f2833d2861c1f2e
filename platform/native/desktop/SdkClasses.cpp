/*
 * Implements the host classes that take the game's analytics, push, crash and native-ad calls on
 * the desktop. Each constructor registers its methods by name with the kinds of their arguments
 * and result, and the handler reads the arguments by position. Most of what arrives is passed on
 * to SdkHost, which stores it; the native-ad class itself remembers just whether "refresh" has run
 * and how far the catalogue has been given out, so "refresh" has to come before "get".
 */
#include "platform/log/Log.h"
#include "platform/native/desktop/HostClasses.h"
#include "platform/native/desktop/SdkHost.h"

namespace Platform::Native::Desktop {

using K = ArgKind;
using R = ResultKind;

namespace {
// std::get throws std::bad_variant_access when the argument holds another kind, so index and type
// in a handler must agree with the kind list given to AddMethod.
const std::string& Str(const Args& a, size_t i) { return std::get<std::string>(a[i]); }
std::int32_t Int(const Args& a, size_t i) { return std::get<std::int32_t>(a[i]); }
std::int64_t Long(const Args& a, size_t i) { return std::get<std::int64_t>(a[i]); }
} // namespace

AnalyticsClass::AnalyticsClass(SdkHost& host) : HostObject(host, kAnalyticsClass, kAnalyticsClass, true) {
    AddMethod("sendConversion", {}, R::Void, [this](const Args&) {
        // ordered_json keeps insertion order, so "method" comes first in the written line.
        nlohmann::ordered_json line;
        line["method"] = "sendConversion";
        _host.AppendAnalytics(line);
        return Value{};
    });
    AddMethod("sendEvent", {K::String}, R::Void, [this](const Args& a) {
        nlohmann::ordered_json line;
        line["method"] = "sendEvent";
        line["event"] = Str(a, 0);
        _host.AppendAnalytics(line);
        return Value{};
    });
    AddMethod("sendEventJson", {K::String, K::String}, R::Void, [this](const Args& a) {
        // The payload is stored as a JSON string and not parsed, so a malformed one cannot break
        // the line: {"a":1} is written as "{\"a\":1}".
        nlohmann::ordered_json line;
        line["method"] = "sendEventJson";
        line["event"] = Str(a, 0);
        line["json"] = Str(a, 1); // the payload text exactly as sent
        _host.AppendAnalytics(line);
        return Value{};
    });
}

PushManagerClass::PushManagerClass(SdkHost& host) : HostObject(host, kPushClass, kPushClass, true) {
    AddMethod("StartPush", {K::Int, K::Long, K::String, K::String}, R::Void, [this](const Args& a) {
        // Filled by position: delay, repeat, hour. Here repeat is 0 and hour -1, as neither
        // applies; a push already stored under this id is replaced.
        _host.SetPush(Int(a, 0), ScheduledPush{"StartPush", Long(a, 1), 0, -1, Str(a, 2), Str(a, 3)});
        Log::Info("Push " + std::to_string(Int(a, 0)) + " in " + std::to_string(Long(a, 1)) + " s: '" + Str(a, 2) +
                  "' '" + Str(a, 3) + "'");
        return Value{};
    });
    AddMethod("StartRepeatPush", {K::Int, K::Long, K::Long, K::String, K::String}, R::Void, [this](const Args& a) {
        // Arguments (7, 60, 3600, ...) store id 7 with delay 60 and repeat 3600.
        _host.SetPush(Int(a, 0), ScheduledPush{"StartRepeatPush", Long(a, 1), Long(a, 2), -1, Str(a, 3), Str(a, 4)});
        Log::Info("Push " + std::to_string(Int(a, 0)) + " in " + std::to_string(Long(a, 1)) + " s, every " +
                  std::to_string(Long(a, 2)) + " s: '" + Str(a, 3) + "' '" + Str(a, 4) + "'");
        return Value{};
    });
    AddMethod("StartPushInTime", {K::Int, K::Int, K::String, K::String}, R::Void, [this](const Args& a) {
        _host.SetPush(Int(a, 0), ScheduledPush{"StartPushInTime", 0, 0, Int(a, 1), Str(a, 2), Str(a, 3)});
        Log::Info("Push " + std::to_string(Int(a, 0)) + " at hour " + std::to_string(Int(a, 1)) + ": '" + Str(a, 2) +
                  "' '" + Str(a, 3) + "'");
        return Value{};
    });
    AddMethod("StopPush", {K::Int}, R::Void, [this](const Args& a) {
        // An id that is not scheduled is ignored by the host, but the line below is logged all the
        // same.
        _host.StopPush(Int(a, 0));
        Log::Info("Push " + std::to_string(Int(a, 0)) + " cancelled");
        return Value{};
    });
}

CrashReportClass::CrashReportClass(SdkHost& host) : HostObject(host, kCrashClass, kCrashClass, true) {
    AddMethod("sendCrash", {K::String, K::String}, R::Void, [this](const Args& a) {
        _host.AddCrash(CrashReport{Str(a, 0), Str(a, 1)});
        // An ordinary line: reporting it as an exception would feed the crash handler again.
        Log::Info("Crash report: " + Str(a, 0));
        return Value{};
    });
}

NativeSdkClass::NativeSdkClass(SdkHost& host) : HostObject(host, kNativeSdkClass, kNativeSdkClass, true) {
    AddMethod("refresh", {}, R::Void, [this](const Args&) {
        // Called before the flags change: if the file is bad this throws, and the previous state
        // stays as it was.
        _host.NativeAds(); // a bad file shows up here
        _initialized = true;
        // Giving out starts again from the first ad.
        _served = 0;
        return Value{};
    });
    AddMethod("isInitialized", {}, R::Bool, [this](const Args&) { return Value{_initialized}; });
    // Counts the whole catalogue, not what is left: with 2 ads it stays 2 after a "get". It also
    // works before "refresh", reading the file itself if need be.
    AddMethod("total", {}, R::Int, [this](const Args&) {
        return Value{std::int32_t(_host.Fill() ? _host.NativeAds().size() : 0)};
    });
    // The next ad as JSON; empty when none is ready (before "refresh", without fill, or all given out).
    AddMethod("get", {}, R::String, [this](const Args&) {
        if (!_initialized || !_host.Fill()) return Value{std::string()};
        const auto& ads = _host.NativeAds();
        // With 2 ads, calls at _served 0 and 1 return an ad; at 2 the answer is empty until the
        // next "refresh".
        if (_served >= static_cast<int>(ads.size())) return Value{std::string()};
        return Value{ads[_served++].dump()};
    });
    AddMethod("click", {K::Int}, R::Void, [this](const Args& a) {
        _host.AddNativeClick(Int(a, 0));
        Log::Info("Native ad click " + std::to_string(Int(a, 0)));
        return Value{};
    });
    AddMethod("itVisible", {K::Int}, R::Void, [this](const Args& a) {
        _host.AddNativeImpression(Int(a, 0));
        Log::Info("Native ad impression " + std::to_string(Int(a, 0)));
        return Value{};
    });
}

} // namespace Platform::Native::Desktop
