/*
 * Runs HTTP GET requests on one worker thread and delivers the results on the thread that calls
 * Poll. Get registers the request and queues a job in HttpShared; the worker turns jobs into
 * libcurl transfers and puts their results in `finished`; Poll collects these, completes the
 * requests and runs the callbacks. The mutex guards HttpShared alone, not the Http's own maps or
 * the request's fields, so Get, Cancel, Poll and destruction belong on one thread. Without Poll no
 * callback runs.
 */
#include "platform/net/Http.h"
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>
#include <stdexcept>
#include <vector>
#include <nlohmann/json.hpp>
#include "platform/net/CurlApi.h"

namespace Platform {

namespace Detail {

struct HttpJob {
    std::uint64_t Id;
    std::string Url;
    Http::Settings Settings;
};

// What the main thread and the worker share, guarded by `mutex`. The worker opens libcurl and sets
// `curl` and `multi` once; the multi handle lives as long as the Http that owns this, and
// curl_multi_wakeup may be called from any thread.
struct HttpShared {
    std::mutex mutex;
    std::condition_variable woken; // the worker's wait when libcurl is not there
    // toStart and toCancel are filled by Get and Cancel and emptied by the worker; `finished` goes
    // the other way and is emptied by Poll.
    std::vector<HttpJob> toStart;
    std::vector<std::uint64_t> toCancel;
    std::vector<HttpArrival> finished;
    bool stop = false;
    const CurlApi* curl = nullptr;
    CURLM* multi = nullptr;

    // Takes the mutex itself, so the caller must have released it. The test is on `multi` and not
    // `curl`, because libcurl can be there without a transfer handle, and then the worker waits on
    // `woken`.
    void Wake() {
        std::lock_guard lock(mutex);
        if (multi) curl->multi_wakeup(multi);
        else woken.notify_all();
    }
};

} // namespace Detail

namespace {

using Detail::HttpArrival;
using Detail::HttpJob;
using Detail::HttpShared;

// One running download. libcurl keeps pointers to it and to ErrorText, so it must stay at one
// address and outlive its Easy handle.
struct Transfer {
    std::uint64_t Id;
    CURL* Easy;
    std::string Body;
    std::int64_t MaxBody = 0;
    bool TooLarge = false;
    char ErrorText[CURL_ERROR_SIZE] = {};
};

// Stops the transfer (by taking fewer bytes than offered) once the body would pass the limit.
size_t AppendBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // The limit itself is allowed: with MaxBody 10 and 8 bytes held, 2 more pass and 3 more stop
    // the transfer. A MaxBody of 0 means no limit. libcurl reports the stop as a plain write
    // error, so TooLarge records the real cause for FinishTransfer.
    if (t->MaxBody > 0 && static_cast<std::int64_t>(t->Body.size() + n) > t->MaxBody) {
        t->TooLarge = true;
        return 0;
    }
    t->Body.append(data, n);
    return n;
}

// Loopback never goes through a proxy, whatever the environment says.
std::string NoProxyList() {
    std::string list = "localhost,127.0.0.1,::1";
    // The first variable that is set and not empty wins, lower case before upper; the loopback
    // names are added behind its value.
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
        if (const char* value = std::getenv(name); value && *value) return std::string(value) + "," + list;
    }
    return list;
}

std::unique_ptr<Transfer> StartTransfer(const CurlApi& curl, CURLM* multi, const HttpJob& job, const std::string& noProxy) {
    auto t = std::make_unique<Transfer>();
    t->Id = job.Id;
    t->MaxBody = job.Settings.MaxBodyBytes;
    t->Easy = curl.easy_init();
    CURL* e = t->Easy;
    // A variadic call checks nothing: every value below has the type its option takes (long,
    // curl_off_t, a string, a callback, a pointer).
    auto setopt = curl.easy_setopt;
    // libcurl copies string options such as this one, so the job may go once the transfer has
    // started.
    setopt(e, CURLOPT_URL, job.Url.c_str());
    // Keeps libcurl from using signals, which do not suit transfers on a worker thread.
    setopt(e, CURLOPT_NOSIGNAL, 1L);
    setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // With MaxRedirects 0 a redirect is not followed: a 302 comes back as Status 302, and as it is
    // below 400 FinishTransfer sets no error.
    setopt(e, CURLOPT_FOLLOWLOCATION, job.Settings.MaxRedirects > 0 ? 1L : 0L);
    setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(job.Settings.MaxRedirects));
    // libcurl reads 0 as its built-in default for the connect timeout, but as no limit at all for
    // the whole transfer below.
    setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(job.Settings.ConnectTimeout.count()));
    setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(job.Settings.Timeout.count()));
    setopt(e, CURLOPT_USERAGENT, job.Settings.UserAgent.c_str());
    // Ends a transfer early when the server announces too large a size; AppendBody catches bodies
    // whose size is not known beforehand.
    if (job.Settings.MaxBodyBytes > 0)
        setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.Settings.MaxBodyBytes));
    setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    setopt(e, CURLOPT_NOPROXY, noProxy.c_str());
    setopt(e, CURLOPT_WRITEFUNCTION, &AppendBody);
    setopt(e, CURLOPT_WRITEDATA, t.get());
    setopt(e, CURLOPT_ERRORBUFFER, t->ErrorText);
    // Lets RunWorker get from a finished handle back to its Transfer.
    setopt(e, CURLOPT_PRIVATE, t.get());
    curl.multi_add_handle(multi, e);
    return t;
}

HttpResult FinishTransfer(const CurlApi& curl, Transfer& t, CURLcode code) {
    HttpResult r;
    // libcurl writes a long through this pointer, and 0 when no response code arrived.
    curl.easy_getinfo(t.Easy, CURLINFO_RESPONSE_CODE, &r.Status);
    r.Body = std::move(t.Body);
    // Either of the two limits can have stopped the transfer; both give the same error, and the
    // partial body is dropped. An HTTP error such as 404, in contrast, keeps its body beside the
    // error text.
    if (t.TooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        r.Body.clear();
        r.Error = Http::BodyTooLargeError;
    } else if (code != CURLE_OK) r.Error = t.ErrorText[0] ? t.ErrorText : curl.easy_strerror(code);
    else if (r.Status >= 400) r.Error = "HTTP error " + std::to_string(r.Status);
    return r;
}

// Without libcurl every request ends at once with the reason; cancelled ones are just forgotten.
void RunWithoutCurl(HttpShared& shared, const std::string& why) {
    std::unique_lock lock(shared.mutex);
    for (;;) {
        shared.woken.wait(lock, [&] { return shared.stop || !shared.toStart.empty() || !shared.toCancel.empty(); });
        if (shared.stop) return;
        for (auto& job : shared.toStart) shared.finished.push_back({job.Id, HttpResult{0, {}, why}});
        for (auto id : shared.toCancel) shared.finished.push_back({id, {}});
        shared.toStart.clear();
        shared.toCancel.clear();
    }
}

void RunWorker(HttpShared& shared) {
    // libcurl is opened for the first request, not before: loading it while the game starts
    // would hold the loader's locks the starting threads need.
    {
        std::unique_lock lock(shared.mutex);
        // Waiting for a start alone is enough, since a cancel is queued only for a request whose
        // job was queued before it.
        shared.woken.wait(lock, [&] { return shared.stop || !shared.toStart.empty(); });
        if (shared.stop) return;
    }
    std::string why;
    const CurlApi* api = Curl(&why);
    CURLM* multi = api ? api->multi_init() : nullptr;
    if (api && !multi) why = "libcurl could not create a transfer handle";
    {
        // Published under the mutex, so Wake sees the pair together. Jobs queued while libcurl was
        // loading are picked up by the first pass of the loop that follows.
        std::lock_guard lock(shared.mutex);
        shared.curl = api;
        shared.multi = multi;
    }
    if (!multi) return RunWithoutCurl(shared, why);
    const CurlApi& curl = *api;
    const std::string noProxy = NoProxyList();
    std::map<std::uint64_t, std::unique_ptr<Transfer>> active;
    // The handle leaves the multi handle first, is cleaned up next, and its Transfer is freed last
    // because libcurl points into it. An id that is no longer active is ignored, as when a cancel
    // comes after the download ended.
    auto drop = [&](std::uint64_t id) {
        auto it = active.find(id);
        if (it == active.end()) return;
        curl.multi_remove_handle(multi, it->second->Easy);
        curl.easy_cleanup(it->second->Easy);
        active.erase(it);
    };
    for (;;) {
        std::vector<HttpJob> jobs;
        std::vector<std::uint64_t> cancels;
        {
            std::lock_guard lock(shared.mutex);
            if (shared.stop) break;
            // Swapped out so that the lock is not held while libcurl works.
            jobs.swap(shared.toStart);
            cancels.swap(shared.toCancel);
        }
        // Starts come before cancels: a request queued and cancelled between two passes is in both
        // lists, and in the other order its cancel would find nothing and the download would run
        // on.
        for (const auto& job : jobs) active[job.Id] = StartTransfer(curl, multi, job, noProxy);
        std::vector<HttpArrival> done;
        for (auto id : cancels) {
            drop(id);
            done.push_back({id, {}}); // lets Poll forget the request; its result is already set
        }

        int running = 0;
        curl.multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl.multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl.easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            CURLcode code = msg->data.result; // read before the handle is removed
            // The result is taken before the drop, which frees the handle and *t.
            done.push_back({t->Id, FinishTransfer(curl, *t, code)});
            drop(t->Id);
        }
        if (!done.empty()) {
            std::lock_guard lock(shared.mutex);
            for (auto& d : done) shared.finished.push_back(std::move(d));
        }
        // Waits for network activity or a wakeup, one second at the longest, even with no transfer
        // active. A wakeup sent before this call is remembered and ends the wait at once, so a job
        // queued since the swap above is not delayed.
        curl.multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    while (!active.empty()) drop(active.begin()->first);
}

} // namespace

HttpRequest::HttpRequest(std::uint64_t id, std::string url, std::weak_ptr<Detail::HttpShared> shared)
    : _id(id), _url(std::move(url)), _shared(std::move(shared)) {}

void HttpRequest::Finish(HttpResult result) {
    _result = std::move(result);
    _done = true;
}

void HttpRequest::Cancel() {
    // Cleared before the test below, so a request that has its result but has not been through
    // Poll does not call back either.
    _onDone = nullptr;
    if (_done) return;
    _cancelled = true;
    Finish(HttpResult{0, {}, Http::CancelledError});
    // The lock fails once the Http is gone; a request may outlive it.
    if (auto shared = _shared.lock()) {
        {
            std::lock_guard lock(shared->mutex);
            shared->toCancel.push_back(_id);
        }
        shared->Wake();
    }
}

Http::Http(std::shared_ptr<INetworkStatus> network) : Http(std::move(network), Settings{}) {}

Http::Http(std::shared_ptr<INetworkStatus> network, Settings settings)
    : _network(std::move(network)), _settings(std::move(settings)), _shared(std::make_shared<Detail::HttpShared>()) {
    // Checked before the thread starts, because an exception after that would destroy a joinable
    // std::thread and end the program.
    if (!_network) throw std::logic_error("Http needs a network status");
    // The worker opens libcurl, off the thread that draws.
    _worker = std::thread([shared = _shared.get()] { RunWorker(*shared); });
}

// The worker is joined before the multi handle is cleaned up, since it releases its transfers on
// the way out. Requests still held elsewhere end as cancelled if they had no result, and no
// callback runs from here.
Http::~Http() {
    {
        std::lock_guard lock(_shared->mutex);
        _shared->stop = true;
    }
    _shared->Wake();
    _worker.join();
    if (_shared->multi) _shared->curl->multi_cleanup(_shared->multi);
    _shared->multi = nullptr;
    for (auto& [id, request] : _requests) {
        request->_onDone = nullptr;
        if (!request->_done) {
            request->_cancelled = true;
            request->Finish(HttpResult{0, {}, CancelledError});
        }
    }
}

std::shared_ptr<HttpRequest> Http::Get(const std::string& url, Callback onDone) {
    return Get(url, _settings, std::move(onDone));
}

std::shared_ptr<HttpRequest> Http::Get(const std::string& url, const Settings& settings, Callback onDone) {
    const std::uint64_t id = ++_nextId;
    std::shared_ptr<HttpRequest> request(new HttpRequest(id, url, _shared));
    request->_onDone = std::move(onDone);
    // Registered before the job is queued; this entry keeps the request alive until Poll, even if
    // the caller drops the returned pointer.
    _requests[id] = request;
    if (_network->Reachability() == NetworkReachability::NotReachable) {
        HttpResult offline{0, {}, OfflineError};
        request->Finish(offline);
        _arrived.push_back({id, std::move(offline)}); // the callback still runs from Poll, never inside Get
        return request;
    }
    {
        std::lock_guard lock(_shared->mutex);
        _shared->toStart.push_back({id, url, settings});
    }
    _shared->Wake();
    return request;
}

// Starts from the defaults: a missing key keeps its default, and an unknown one is ignored.
Http::Settings Http::Settings::FromJson(const nlohmann::json& j) {
    Settings s;
    if (!j.is_object()) throw std::invalid_argument("network settings must be an object");
    auto seconds = [&](const char* name, std::chrono::milliseconds& out) {
        if (!j.contains(name)) return;
        const auto& v = j[name];
        if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 86400)
            throw std::invalid_argument(std::string("network setting '") + name + "' must be seconds from 0 to 86400");
        // Rounded to the nearest millisecond: 1.5 gives 1500, 0.0004 gives 0.
        out = std::chrono::milliseconds(static_cast<long long>(v.get<double>() * 1000.0 + 0.5));
    };
    auto count = [&](const char* name, auto& out) {
        if (!j.contains(name)) return;
        const auto& v = j[name];
        if (!v.is_number_integer() || v.get<long long>() < 0)
            throw std::invalid_argument(std::string("network setting '") + name + "' must be a whole number, 0 or more");
        out = static_cast<std::remove_reference_t<decltype(out)>>(v.get<long long>());
    };
    seconds("ConnectTimeout", s.ConnectTimeout);
    seconds("Timeout", s.Timeout);
    count("MaxBodyBytes", s.MaxBodyBytes);
    count("MaxRedirects", s.MaxRedirects);
    if (s.MaxRedirects > 20) throw std::invalid_argument("network setting 'MaxRedirects' must be 20 or less");
    return s;
}

TaskId Http::StartPolling(Scheduler& scheduler, Handle<GameObject> owner) {
    // The task holds a plain pointer to this Http and must not run after it is destroyed.
    return scheduler.Run(std::move(owner), [this](float) {
        Poll();
        return false;
    }, true);
}

void Http::Poll() {
    {
        std::lock_guard lock(_shared->mutex);
        // Moved out under the lock, so that callbacks run without it; they may call Get or Cancel,
        // which take the same mutex.
        for (auto& f : _shared->finished) _arrived.push_back(std::move(f));
        _shared->finished.clear();
    }
    // One at a time: a callback may start requests, poll again or throw; what is left stays queued.
    while (!_arrived.empty()) {
        Detail::HttpArrival arrival = std::move(_arrived.front());
        _arrived.pop_front();
        auto it = _requests.find(arrival.Id);
        // A request can arrive twice, when its download ends just before its cancel reaches the
        // worker; the second arrival finds no entry.
        if (it == _requests.end()) continue;
        std::shared_ptr<HttpRequest> request = std::move(it->second);
        _requests.erase(it);
        if (request->_cancelled) continue;
        // An offline request already got its result in Get, so only the callback remains to be
        // run.
        if (!request->_done) request->Finish(std::move(arrival.Result));
        // Moved to a local first: a callback that cancels its own request clears _onDone, not the
        // function being run.
        if (auto callback = std::move(request->_onDone)) {
            request->_onDone = nullptr;
            callback(request->Result());
        }
    }
}

} // namespace Platform
