#pragma once
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <nlohmann/json_fwd.hpp>
#include "platform/di/Container.h"
#include "platform/tasks/Tasks.h"
#include "platform/net/NetworkStatus.h"

namespace Platform {

struct HttpResult {
    long Status = 0;   // the HTTP status code; 0 when no response arrived
    std::string Body;  // the bytes as received (also for error statuses)
    std::string Error; // empty on success; otherwise what went wrong (transport, status 400 or more, offline, cancelled)
    bool Succeeded() const { return Error.empty(); }
};

namespace Detail {
struct HttpShared;
struct HttpArrival {
    std::uint64_t Id;
    HttpResult Result;
};
} // namespace Detail

// One GET. Its state changes only on the main thread: at creation (offline), in Http::Poll, in Cancel.
class HttpRequest {
public:
    const std::string& Url() const { return _url; }
    bool IsDone() const { return _done; }
    bool IsCancelled() const { return _cancelled; }
    // The outcome once IsDone(); an empty result before.
    const HttpResult& Result() const { return _result; }
    // Stops the transfer. The callback never runs; a request not done yet becomes done with the
    // error "Request cancelled".
    void Cancel();

private:
    friend class Http;
    HttpRequest(std::uint64_t id, std::string url, std::weak_ptr<Detail::HttpShared> shared);
    void Finish(HttpResult result);

    std::uint64_t _id;
    std::string _url;
    std::weak_ptr<Detail::HttpShared> _shared;
    std::function<void(const HttpResult&)> _onDone;
    HttpResult _result;
    bool _done = false;
    bool _cancelled = false;
};

// HTTP GET: started on the main thread, performed by libcurl on one worker thread (transfers run
// concurrently), finished on the main thread by Poll(), which the frame loop calls (Tick does it when
// the container drives this service). Only http and https URLs are fetched, also across redirects.
// When the network status says NotReachable, Get fails at once without touching the network.
class Http : public ITickable {
public:
    struct Settings {
        std::chrono::milliseconds ConnectTimeout{10000};
        std::chrono::milliseconds Timeout{30000}; // the whole request; 0 for none
        int MaxRedirects = 5;
        std::string UserAgent = "Vaultry";
        // Bodies longer than this fail with BodyTooLargeError (also when a Content-Length says so
        // up front); 0 for no limit.
        std::int64_t MaxBodyBytes = 16 * 1024 * 1024;

        // Reads {"ConnectTimeout": s, "Timeout": s, "MaxBodyBytes": n, "MaxRedirects": n} (seconds
        // as numbers, every field optional) over the defaults; a field of the wrong kind or a
        // negative value throws std::invalid_argument naming it.
        static Settings FromJson(const nlohmann::json& j);
    };
    using Callback = std::function<void(const HttpResult&)>;

    static constexpr const char* OfflineError = "No network connection";
    static constexpr const char* CancelledError = "Request cancelled";
    static constexpr const char* BodyTooLargeError = "Response body exceeds the size limit";

    explicit Http(std::shared_ptr<INetworkStatus> network);
    Http(std::shared_ptr<INetworkStatus> network, Settings settings);
    // Stops the worker; requests still running become done with CancelledError, without callbacks.
    ~Http() override;
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    // onDone runs on the main thread from a later Poll(), once, unless the request is cancelled.
    // The request stays alive until then even if the caller drops its handle.
    std::shared_ptr<HttpRequest> Get(const std::string& url, Callback onDone = {});
    std::shared_ptr<HttpRequest> Get(const std::string& url, const Settings& settings, Callback onDone = {});

    // Hands finished results to their requests and runs their callbacks, on the calling (main) thread.
    void Poll();
    void Tick() override { Poll(); }
    // Polls once per frame as a cooperative task of the owner (ends with it), for hosts that do not
    // tick this service through the container.
    TaskId StartPolling(Scheduler& scheduler, Handle<GameObject> owner);

    // Requests whose completion Poll has not delivered yet.
    int PendingCount() const { return static_cast<int>(_requests.size()); }
    const Settings& DefaultSettings() const { return _settings; }
    void SetDefaultSettings(const Settings& settings) { _settings = settings; }

private:
    std::shared_ptr<INetworkStatus> _network;
    Settings _settings;
    std::shared_ptr<Detail::HttpShared> _shared;
    std::thread _worker;
    std::uint64_t _nextId = 0;
    std::unordered_map<std::uint64_t, std::shared_ptr<HttpRequest>> _requests;
    std::deque<Detail::HttpArrival> _arrived;
};

} // namespace Platform
