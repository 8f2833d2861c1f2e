// What the network layer refuses: bodies past the limit, truncated bodies, redirects to other schemes,
// bad settings, links that are not https or a store's; and pictures received as bytes.
#include <gtest/gtest.h>
#include <SDL.h>
#include <SDL_image.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include "platform/assets/Assets.h"
#include "platform/core/JsonText.h"
#include "platform/net/UrlOpener.h"
#include "platform/scene/Scene.h"
#include "platform/tasks/Tasks.h"
#include "tests/platform/helpers/NetWorld.h"
#include "tests/platform/helpers/TempDir.h"

using namespace Platform;
using TestHelpers::LoopbackHttpServer;
using TestHelpers::NetWorld;

namespace {

// Cuts the body into pieces of at most 4096 bytes, puts each one's length in hex before it and
// ends with a zero-length piece. 60 KiB gives 15 pieces headed "1000"; an empty body sends just
// the end marker.
std::string Chunked(const std::string& body) {
    std::string out = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
    for (size_t at = 0; at < body.size(); at += 4096) {
        std::string part = body.substr(at, 4096);
        char size[16];
        std::snprintf(size, sizeof size, "%zx", part.size());
        out += std::string(size) + "\r\n" + part + "\r\n";
    }
    return out + "0\r\n\r\n";
}

TEST(HttpLimits, OversizedTruncatedAndRedirectedBodiesFail) {
    NetWorld net; // 64 KiB limit
    // More than three times the limit, while /fits stays 4 KiB below it, so chunked transfer by
    // itself is not what gets refused. Declared before the server, whose handler refers to it, and
    // so destroyed after it.
    const std::string big(200 * 1024, 'x');
    LoopbackHttpServer server([&](const std::string& head) {
        const std::string path = LoopbackHttpServer::PathOf(head);
        if (path == "/declared") return LoopbackHttpServer::Response(200, "OK", big);
        if (path == "/chunked") return Chunked(big); // no length up front: the limit cuts it off
        if (path == "/fits") return Chunked(std::string(60 * 1024, 'y'));
        if (path == "/truncated") // says 1000 bytes, sends 10, closes
            return std::string("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\n0123456789");
        if (path == "/to-file") return LoopbackHttpServer::Response(302, "Found", "", "Location: file:///etc/passwd\r\n");
        if (path == "/to-ftp") return LoopbackHttpServer::Response(301, "Moved", "", "Location: ftp://127.0.0.1/x\r\n");
        if (path == "/garbage") return std::string("\x01\x02 not http at all\r\n\r\n");
        return LoopbackHttpServer::Response(404, "Not Found", "");
    });
    struct Case {
        const char* path;
        bool ok;
        // Null accepts whatever message a failure brings; "" on the good case demands that there
        // is none.
        const char* error; // exact, when given
    };
    const Case cases[] = {
        {"/declared", false, Http::BodyTooLargeError}, {"/chunked", false, Http::BodyTooLargeError},
        {"/fits", true, ""},                          {"/truncated", false, nullptr},
        {"/to-file", false, nullptr},                 {"/to-ftp", false, nullptr},
        {"/garbage", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto r = net.http->Get(server.Url(c.path));
        // Get hands back a request that finishes later, so the result is read once IsDone has
        // turned true; otherwise the test stops here.
        ASSERT_TRUE(net.Until([&] { return r->IsDone(); }));
        EXPECT_EQ(r->Result().Succeeded(), c.ok) << r->Result().Error;
        if (c.error) {
            EXPECT_EQ(r->Result().Error, c.error);
        }
        if (!c.ok) {
            EXPECT_FALSE(r->Result().Error.empty());
            // Binds for the two oversized cases, whose exact error is given. Where error is null
            // the second half holds, so a truncated reply may still carry the bytes that came.
            EXPECT_TRUE(r->Result().Body.empty() || !c.error) << "an oversized body is not handed on";
        }
    }
}

TEST(HttpSettings, ReadFromJsonWithClearErrors) {
    // Times are given in seconds and held in milliseconds: 2.5 becomes 2500.
    auto s = Http::Settings::FromJson({{"ConnectTimeout", 2.5}, {"Timeout", 10}, {"MaxBodyBytes", 1024}});
    EXPECT_EQ(s.ConnectTimeout.count(), 2500);
    EXPECT_EQ(s.Timeout.count(), 10000);
    EXPECT_EQ(s.MaxBodyBytes, 1024);
    EXPECT_EQ(Http::Settings::FromJson(nlohmann::json::object()).Timeout, Http::Settings{}.Timeout);
    // All well-formed JSON, so the refusal has to come from FromJson: text for a number, negative
    // values, a fraction of a byte, too many redirects, an array where an object belongs.
    for (const char* bad : {R"({"Timeout": "ten"})", R"({"Timeout": -1})", R"({"MaxBodyBytes": 1.5})",
                            R"({"MaxBodyBytes": -3})", R"({"MaxRedirects": 99})", R"([1])"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Http::Settings::FromJson(Platform::ParseJson(bad)), std::invalid_argument);
    }
}

TEST(HttpPolling, ATaskOfTheOwnerHandsResultsOverAndEndsWithIt) {
    NetWorld net;
    LoopbackHttpServer server([](const std::string&) { return LoopbackHttpServer::Response(200, "OK", "42"); });
    Clock clock;
    Scene scene(clock);
    Scheduler scheduler(clock);
    auto owner = scene.CreateObject("Net");
    net.http->StartPolling(scheduler, owner->Self());
    std::string got;
    net.http->Get(server.Url("/"), [&](const HttpResult& r) { got = r.Body; });
    // Each step plays one frame of 1/60 s, moving the clock before the scheduler runs. Nothing
    // here polls the http object directly, so the callback can fill got just through the
    // scheduler's task.
    ASSERT_TRUE(NetWorld::Until([&] {
        clock.Advance(1.0f / 60);
        scheduler.Update();
    }, [&] { return !got.empty(); }));
    EXPECT_EQ(got, "42");
    EXPECT_EQ(scheduler.Count(), 1);
    scene.DestroyImmediate(*owner);
    // The count is read after one more Update, which lets the scheduler drop a task whose owner is
    // gone.
    scheduler.Update();
    EXPECT_EQ(scheduler.Count(), 0);
}

TEST(UrlOpener, OnlyHttpsAndStoreLinksReachTheSystem) {
    std::vector<std::string> opened;
    // Takes the system's place and records what reaches it. It refers to a local vector, so the
    // previous handler has to be put back before the test returns.
    auto previous = UrlOpener::SetHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // The scheme matches in either case, but a right scheme is not enough: a link without a host,
    // with a space or line break inside, or with a space in front is refused.
    const std::pair<const char*, bool> cases[] = {
        {"https://play.example.com/store/apps/details?id=com.a", true},
        {"HTTPS://example.com/", true},
        {"market://details?id=com.a", true},
        {"itms-apps://apps.example.com/app/id1", true},
        {"http://example.com/", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n; rm -rf /", false},
        {"", false},
        {" https://example.com", false},
    };
    for (const auto& [url, allowed] : cases) {
        SCOPED_TRACE(url);
        EXPECT_EQ(UrlOpener::IsAllowed(url), allowed);
        EXPECT_EQ(UrlOpener::Open(url), allowed);
    }
    UrlOpener::SetHandler(previous);
    // Equals the number of allowed rows, which shows that refused links did not reach the handler;
    // Open returning false could not tell that.
    EXPECT_EQ(opened.size(), 4u);
}

TEST(DecodeImage, PicturesFromBytesAndEverythingElseRefused) {
    TestHelpers::TempDir dir;
    Assets assets(dir.Path());
    std::string error;
    auto sprite = assets.DecodeImage(TestHelpers::TinyPng(), "net/tiny", &error);
    ASSERT_TRUE(sprite) << error;
    EXPECT_EQ(sprite->Size().x, 4);
    EXPECT_EQ(sprite->Path(), "net/tiny");

    // A real JPEG, written by SDL_image.
    {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 12, 8, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_TRUE(surface);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 30, 120, 200, 255));
        const auto file = dir.Path() / "shot.jpg";
        ASSERT_EQ(IMG_SaveJPG(surface, file.string().c_str(), 90), 0) << IMG_GetError();
        SDL_FreeSurface(surface);
        std::ifstream in(file, std::ios::binary);
        const std::string jpeg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto decoded = assets.DecodeImage(jpeg, "net/jpeg", &error);
        ASSERT_TRUE(decoded) << error;
        EXPECT_EQ(decoded->Size().x, 12);
        EXPECT_EQ(decoded->Size().y, 8);
    }

    std::string huge = TestHelpers::TinyPng();
    // The PNG signature takes bytes 0 to 7 and the first chunk's length and type 8 to 15, so 16 is
    // the top byte of the big-endian width. A width of 4 becomes 0x7f000004.
    huge[16] = 0x7f; // width 2^30 in the header: refused before any pixel memory is asked for
    // Signature and header chunk take 33 bytes, so the size can still be read and the picture data
    // is what is cut off.
    std::string truncated = TestHelpers::TinyPng().substr(0, 40);
    // A JPEG whose frame header claims 65535 x 65535 pixels, and one with no frame header at all.
    const std::string hugeJpeg("\xFF\xD8\xFF\xC0\x00\x11\x08\xFF\xFF\xFF\xFF\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01"
                               "\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00\xFF\xD9", 33);
    // The length is spelled out because the zero bytes inside would end the literal early, here
    // after four bytes.
    const std::string headless("\xFF\xD8\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00\xFF\xD9", 14);
    const std::string bad[] = {"", "GIF89a....", "<svg xmlns='http://www.w3.org/2000/svg'/>", huge, truncated,
                               std::string("\x89PNG\r\n\x1a\n", 8), hugeJpeg, headless, std::string("\xFF\xD8\xFF", 3)};
    for (const auto& bytes : bad) {
        // Emptied first, or the message of the previous row would pass for this one's.
        error.clear();
        EXPECT_FALSE(assets.DecodeImage(bytes, "net/bad", &error));
        EXPECT_FALSE(error.empty());
    }
    assets.DecodeImage(hugeJpeg, "net/bad", &error);
    EXPECT_EQ(error, "picture size out of range") << "refused from its header, before decoding";
}

} // namespace
