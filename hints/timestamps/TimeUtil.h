#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include "platform/net/Http.h"
#include "platform/tasks/Tasks.h"

namespace Kestrel::Common {

// The device clock in UTC seconds, and the time asked of a public time service.
class TimeUtil {
public:
    struct Settings {
        // The time service's host ("time.example.org" or "127.0.0.1:8080"); empty: none, every
        // request answers -1. Only letters, digits, '.', '-', ':' and '[' ']' are taken.
        std::string Host;
        std::string Scheme = "https"; // "http" or "https"
    };
    static void Configure(Settings settings);
    static const Settings& CurrentSettings();
    // The address asked: <scheme>://<host>/utc/now?format=%25s; empty when no valid host is set.
    static std::string Address();

    // Rounded to the nearest second.
    static std::int64_t GetUtcSeconds();
    // Runs a GET as a task of `component` (it ends with it, without a call); calls onGetTime once with
    // the answer as a 32-bit number (0 when it is not one), or -1 when the request failed without an
    // answer or could not be started.
    static void GetTimeByInternet(Platform::Scheduler& scheduler, Platform::Handle<Platform::GameObject> component,
                                  Platform::Http& http, std::function<void(int)> onGetTime);
};

} // namespace Kestrel::Common

namespace Utils {

// The same operations under the older names.
class TimeUtil {
public:
    static std::int64_t getUTCSeconds() { return Kestrel::Common::TimeUtil::GetUtcSeconds(); }
    static void getTimeByInternet(Platform::Scheduler& scheduler, Platform::Handle<Platform::GameObject> component,
                                  Platform::Http& http, std::function<void(int)> onGetTime) {
        Kestrel::Common::TimeUtil::GetTimeByInternet(scheduler, std::move(component), http, std::move(onGetTime));
    }
};

} // namespace Utils
