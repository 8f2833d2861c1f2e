// HTTP GET against a server on 127.0.0.1 inside the test, and the offline switch.
#include <gtest/gtest.h>
#include <chrono>
#include <thread>
#include "platform/net/Http.h"
#include "platform/net/NetworkStatus.h"
#include "tests/platform/helpers/LoopbackHttpServer.h"

using namespace Platform;
using TestHelpers::LoopbackHttpServer;

namespace {

// Polls like a frame loop until the condition holds; the bound keeps a broken transfer from hanging the run.
template <class Condition>
bool PollUntil(Http& http, Condition done, int frames = 3000) {
    // With the default of 3000 rounds and 5 milliseconds of sleep in each, it gives up after about
    // 15 seconds and returns false.
    for (int i = 0; i < frames; ++i) {
        // Polls before testing, since requests complete only inside Poll and the condition should
        // see this round's results.
        http.Poll();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// Makes a repeatable body that holds zero bytes and values above 127, so treating it as text or as
// a C string would damage it. The first bytes are 0, 138 and 25, and the pattern repeats after 251
// bytes.
std::string Binary(size_t size) {
    std::string s(size, '\0');
    for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>((i * 7919) % 251);
    return s;
}

class HttpTest : public ::testing::Test {
protected:
    // Shared with the client below, so a test can switch the network off under a live client. It
    // must be declared first because http is built from it.
    std::shared_ptr<DesktopNetworkStatus> network = std::make_shared<DesktopNetworkStatus>();
    Http http{network};
};

TEST_F(HttpTest, GetDeliversStatusAndBodyOnTheMainThread) {
    LoopbackHttpServer server([](const std::string&) { return LoopbackHttpServer::Response(200, "OK", "1700000000"); });
    int calls = 0;
    std::thread::id callbackThread;
    HttpResult seen;
    auto request = http.Get(server.Url("/utc/now?format=%25s"), [&](const HttpResult& r) {
        ++calls;
        callbackThread = std::this_thread::get_id();
        seen = r;
    });
    // Holds however fast the server answers, because no Poll has run yet.
    EXPECT_FALSE(request->IsDone()) << "completion is only handed over by Poll";
    EXPECT_EQ(http.PendingCount(), 1);

    ASSERT_TRUE(PollUntil(http, [&] { return request->IsDone(); }));
    EXPECT_EQ(request->Result().Status, 200);
    EXPECT_EQ(request->Result().Body, "1700000000");
    EXPECT_TRUE(request->Result().Succeeded()) << request->Result().Error;
    EXPECT_EQ(calls, 1);
    // The callback must run on the thread that calls Poll, so game code needs no locking in it.
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_EQ(seen.Body, "1700000000");
    EXPECT_EQ(http.PendingCount(), 0);
    ASSERT_EQ(server.Heads().size(), 1u);
    // rfind with position 0 matches only at the start, so this is a prefix test. The "%25s" must
    // arrive as written, neither decoded nor escaped a second time.
    EXPECT_EQ(server.Heads()[0].rfind("GET /utc/now?format=%25s HTTP/1.1\r\n", 0), 0u) << server.Heads()[0];

    for (int i = 0; i < 3; ++i) http.Poll();
    EXPECT_EQ(calls, 1) << "a callback runs once";
}

TEST_F(HttpTest, StatusesBodiesAndRedirects) {
    // One mebibyte, large enough that the body has to be put together from several reads.
    const std::string big = Binary(1 << 20);
    LoopbackHttpServer server([&](const std::string& head) {
        std::string path = LoopbackHttpServer::PathOf(head);
        if (path == "/big") return LoopbackHttpServer::Response(200, "OK", big, "Content-Type: image/png\r\n");
        if (path == "/empty") return LoopbackHttpServer::Response(204, "No Content", "");
        if (path == "/missing") return LoopbackHttpServer::Response(404, "Not Found", "no such thing");
        if (path == "/broken") return LoopbackHttpServer::Response(500, "Internal Server Error", "oops");
        if (path == "/moved") return LoopbackHttpServer::Response(302, "Found", "", "Location: /manifest.json\r\n");
        if (path == "/manifest.json") return LoopbackHttpServer::Response(200, "OK", "{\"apps\": []}");
        return LoopbackHttpServer::Response(400, "Bad Request", "");
    });
    struct Case {
        std::string Path;
        long Status;
        std::string Body;
        std::string Error;
    };
    // An HTTP error keeps its status and body and adds an error text, so callers can still read
    // what the server said. An empty 204 counts as a success. The redirect is followed, and only
    // the final answer is seen.
    const Case cases[] = {
        {"/big", 200, big, ""},
        {"/empty", 204, "", ""},
        {"/missing", 404, "no such thing", "HTTP error 404"},
        {"/broken", 500, "oops", "HTTP error 500"},
        {"/moved", 200, "{\"apps\": []}", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        auto request = http.Get(server.Url(c.Path));
        ASSERT_TRUE(PollUntil(http, [&] { return request->IsDone(); }));
        EXPECT_EQ(request->Result().Status, c.Status);
        // Compares inside EXPECT_TRUE so that a mismatch prints the size and not a megabyte of
        // binary data.
        EXPECT_TRUE(request->Result().Body == c.Body) << "body of " << request->Result().Body.size() << " bytes";
        EXPECT_EQ(request->Result().Error, c.Error);
    }
}

// Covers a refused connection, a scheme that is not fetched, a malformed URL and a timeout. Each
// must end as a result with status 0, an error text and an empty body, and must not count as
// cancelled.
TEST_F(HttpTest, FailuresAreErrorResultsNotExceptions) {
    TestHelpers::RefusingLoopbackPort refusing;
    LoopbackHttpServer silent([](const std::string&) { return std::string(); }); // never answers
    Http::Settings shortTimeout;
    // Short enough to keep the test quick; the silent server would otherwise hold the request
    // until the default timeout.
    shortTimeout.Timeout = std::chrono::milliseconds(300);

    std::vector<std::shared_ptr<HttpRequest>> requests = {
        http.Get("http://127.0.0.1:" + std::to_string(refusing.Port()) + "/"),
        http.Get("file:///etc/hostname"), // only http and https are fetched
        http.Get("not a url at all"),
        http.Get(silent.Url("/slow"), shortTimeout),
    };
    int callbacks = 0;
    auto withCallback = http.Get("http://127.0.0.1:" + std::to_string(refusing.Port()) + "/cb",
                                 [&](const HttpResult& r) { callbacks += !r.Succeeded(); });
    requests.push_back(withCallback);

    ASSERT_TRUE(PollUntil(http, [&] {
        for (auto& r : requests)
            if (!r->IsDone()) return false;
        return true;
    }));
    for (auto& r : requests) {
        SCOPED_TRACE(r->Url());
        EXPECT_EQ(r->Result().Status, 0);
        EXPECT_FALSE(r->Result().Succeeded());
        EXPECT_FALSE(r->Result().Error.empty());
        EXPECT_TRUE(r->Result().Body.empty());
        EXPECT_FALSE(r->IsCancelled());
    }
    EXPECT_EQ(callbacks, 1);
    // The request did reach the silent server, so its failure came from waiting for an answer and
    // not from connecting.
    EXPECT_EQ(silent.Requests(), 1);
}

// Offline, the request is finished when Get returns, but its callback still waits for the next
// Poll. Callers can therefore rely on callbacks never running before they hold the returned
// request.
TEST_F(HttpTest, OfflineFailsAtOnceWithoutContactingAnything) {
    LoopbackHttpServer server([](const std::string&) { return LoopbackHttpServer::Response(200, "OK", "hi"); });
    EXPECT_EQ(network->Reachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    network->SetOffline(true);
    EXPECT_EQ(network->Reachability(), NetworkReachability::NotReachable);

    int calls = 0;
    auto request = http.Get(server.Url("/"), [&](const HttpResult& r) {
        ++calls;
        EXPECT_EQ(r.Error, Http::OfflineError);
    });
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Result().Error, Http::OfflineError);
    EXPECT_EQ(request->Result().Status, 0);
    EXPECT_EQ(calls, 0) << "callbacks never run inside Get";
    http.Poll();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(http.PendingCount(), 0);

    network->SetOffline(false);
    // The same client works again as soon as the switch is turned back, so the network state is
    // looked up for each request and not fixed at construction.
    auto online = http.Get(server.Url("/"));
    ASSERT_TRUE(PollUntil(http, [&] { return online->IsDone(); }));
    EXPECT_EQ(online->Result().Body, "hi");
    EXPECT_EQ(server.Requests(), 1) << "only the online request reached the server";
}

TEST_F(HttpTest, TransfersRunSideBySideAndCanBeCancelled) {
    LoopbackHttpServer server([](const std::string& head) {
        // An empty response makes the server leave the connection unanswered, which keeps this
        // request open while the others finish.
        std::string path = LoopbackHttpServer::PathOf(head);
        return path == "/slow" ? std::string() : LoopbackHttpServer::Response(200, "OK", "body of " + path);
    });
    bool slowCalled = false;
    auto slow = http.Get(server.Url("/slow"), [&](const HttpResult&) { slowCalled = true; });
    std::vector<std::shared_ptr<HttpRequest>> fast;
    for (int i = 0; i < 8; ++i) fast.push_back(http.Get(server.Url("/item" + std::to_string(i))));

    ASSERT_TRUE(PollUntil(http, [&] {
        for (auto& r : fast)
            if (!r->IsDone()) return false;
        return true;
    }));
    // Each request must get the body for its own path, whatever order the transfers finish in.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(fast[i]->Result().Body, "body of /item" + std::to_string(i));
    EXPECT_FALSE(slow->IsDone()) << "the hanging request does not hold up the others";

    // Cancelling marks the request as done at once, without a Poll. The client still has to let go
    // of it, so the test polls until nothing is pending and then checks that the callback was
    // skipped.
    slow->Cancel();
    EXPECT_TRUE(slow->IsDone());
    EXPECT_TRUE(slow->IsCancelled());
    EXPECT_EQ(slow->Result().Error, Http::CancelledError);
    ASSERT_TRUE(PollUntil(http, [&] { return http.PendingCount() == 0; }));
    EXPECT_FALSE(slowCalled);
}

TEST(HttpShutdown, DestroyingTheClientEndsRequestsInFlightWithoutCallbacks) {
    LoopbackHttpServer server([](const std::string&) { return std::string(); });
    // Declared outside the block so that the request outlives the client and can be examined
    // afterwards.
    std::shared_ptr<HttpRequest> request;
    bool called = false;
    {
        Http http(std::make_shared<DesktopNetworkStatus>());
        request = http.Get(server.Url("/hang"), [&](const HttpResult&) { called = true; });
        // Waits until the server has seen the request, so that the client is destroyed in the
        // middle of a transfer and not before it began.
        PollUntil(http, [&] { return server.Requests() == 1; });
    }
    // The destructor must finish open requests as cancelled. Otherwise code that holds one would
    // wait forever, since nobody is left to poll.
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Result().Error, Http::CancelledError);
    EXPECT_FALSE(called);
    request->Cancel(); // harmless once the client is gone
}

} // namespace
