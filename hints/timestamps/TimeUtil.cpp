/*
 * Gives UTC seconds from the system clock, or asks a configured HTTP service for them. The
 * settings are one process-wide object, and Address turns them into a request address only if host
 * and scheme pass its checks. With an empty address the callback gets -1 at once; otherwise a
 * scheduler task polls the request and passes on the body as a 32-bit number.
 */
#include "hints/timestamps/TimeUtil.h"
#include <charconv>
#include <chrono>
#include "platform/log/Log.h"

namespace Kestrel::Common {
namespace {

// Built on first use, so it is ready even when called during static initialization.
TimeUtil::Settings& Current() {
    static TimeUtil::Settings settings;
    return settings;
}

// Characters such as '/', '?' and '#' are refused, so the host cannot change the path or query
// that Address appends.
bool ValidHost(const std::string& host) {
    if (host.empty() || host.size() > 255) return false;
    for (char c : host) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
                  c == ':' || c == '[' || c == ']';
        if (!ok) return false;
    }
    return true;
}

// int.TryParse's reading: optional white space and sign around decimal digits, in 32-bit range.
int ParseInt32(const std::string& text) {
    size_t b = 0, e = text.size();
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (b < e && space(text[b])) ++b;
    while (e > b && space(text[e - 1])) --e;
    if (b < e && text[b] == '+') ++b;
    std::int32_t v = 0;
    auto [p, ec] = std::from_chars(text.data() + b, text.data() + e, v);
    // Unreadable text and a real "0" both give 0, as does "2147483648", which is one past the
    // 32-bit range.
    if (b == e || ec != std::errc() || p != text.data() + e) return 0;
    return v;
}

} // namespace

void TimeUtil::Configure(Settings settings) { Current() = std::move(settings); }
const TimeUtil::Settings& TimeUtil::CurrentSettings() { return Current(); }

std::string TimeUtil::Address() {
    const auto& s = Current();
    if (!ValidHost(s.Host) || (s.Scheme != "http" && s.Scheme != "https")) return {};
    // %25 is the URL encoding of a percent sign, so the service receives the format %s.
    return s.Scheme + "://" + s.Host + "/utc/now?format=%25s";
}

std::int64_t TimeUtil::GetUtcSeconds() {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    // Adding half a second before the division rounds to nearest: 1499 ms gives 1 and 1500 ms
    // gives 2.
    return (ms + 500) / 1000;
}

void TimeUtil::GetTimeByInternet(Platform::Scheduler& scheduler, Platform::Handle<Platform::GameObject> component,
                                 Platform::Http& http, std::function<void(int)> onGetTime) {
    if (!onGetTime) return;
    const std::string address = Address();
    if (address.empty() || !component) {
        Platform::Log::Warning("Time by internet: no time service host is set");
        // Runs before GetTimeByInternet returns, so the caller must be ready for the callback
        // during the call.
        onGetTime(-1);
        return;
    }
    auto request = http.Get(address);
    scheduler.Run(component, [request, onGetTime = std::move(onGetTime)](float) {
        if (!request->IsDone()) return false;
        const auto& r = request->Result();
        // A failed request that still has a body goes to ParseInt32, so an error page gives 0, not
        // -1.
        if (r.Body.empty() && !r.Succeeded()) onGetTime(-1);
        else onGetTime(ParseInt32(r.Body));
        return true;
    }, true);
}

} // namespace Kestrel::Common
