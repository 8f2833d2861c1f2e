#pragma once
// The network side of a headless frame loop for tests: a loopback server's client, polled like a
// frame, with every wait bounded in frames and wall time.
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include "platform/net/Http.h"
#include "platform/net/NetworkStatus.h"
#include "tests/platform/helpers/LoopbackHttpServer.h"

namespace TestHelpers {

// A 4x4 opaque PNG.
inline std::string TinyPng() {
    static const unsigned char bytes[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
        0x04, 0x00, 0x00, 0x00, 0x04, 0x08, 0x06, 0x00, 0x00, 0x00, 0xa9, 0xf1, 0x9e, 0x7e, 0x00, 0x00, 0x00, 0x12, 0x49,
        0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x38, 0xa1, 0xa1, 0xf1, 0x1f, 0x19, 0x33, 0x90, 0x2e, 0x00, 0x00, 0x6c, 0x38,
        0x21, 0x71, 0x4b, 0x5e, 0xd7, 0x1c, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

struct NetWorld {
    std::shared_ptr<Platform::DesktopNetworkStatus> network = std::make_shared<Platform::DesktopNetworkStatus>();
    std::shared_ptr<Platform::Http> http;

    explicit NetWorld(Platform::Http::Settings settings = DefaultSettings())
        : http(std::make_shared<Platform::Http>(network, settings)) {}

    // Generous timeouts, so a loaded CI machine under the sanitizers never times out a good answer;
    // a 64 KiB body limit.
    static Platform::Http::Settings DefaultSettings() {
        Platform::Http::Settings s;
        s.ConnectTimeout = std::chrono::milliseconds(10000);
        s.Timeout = std::chrono::milliseconds(15000);
        s.MaxBodyBytes = 64 * 1024;
        return s;
    }
    // For the answers that never come: the total timeout ends them quickly.
    static Platform::Http::Settings ShortSettings() {
        Platform::Http::Settings s = DefaultSettings();
        s.Timeout = std::chrono::milliseconds(1500);
        return s;
    }

    // Runs frame() (which polls what it needs) until done() holds; false after the bound.
    template <class Frame, class Done>
    static bool Until(Frame frame, Done done, std::chrono::milliseconds limit = std::chrono::milliseconds(30000)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        for (int i = 0; i < 100000 && std::chrono::steady_clock::now() < end; ++i) {
            frame();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    template <class Done>
    bool Until(Done done, std::chrono::milliseconds limit = std::chrono::milliseconds(30000)) {
        return Until([this] { http->Poll(); }, done, limit);
    }
};

} // namespace TestHelpers
