// Frames of the running game (headless, main menu, real clock) while downloads run on the network
// worker: a 4 MiB file trickled by a server on 127.0.0.1 over about two seconds into the file cache,
// and a time endpoint that never answers until its timeout. Reports the worst and median frame with
// and without them; the main thread only polls, hands the bytes over and lists the copy that a worker
// wrote, so the two should match.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <SDL.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include "app/Game.h"
#include "hints/timestamps/LongTimeParser.h"
#include "hints/timestamps/RobustTimestamp.h"
#include "hints/timestamps/Signals.h"
#include "platform/log/Log.h"
#include "services/filecache/FileLoader.h"

using namespace Vaultry::App;
using Steady = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

namespace {

// Answers every request on 127.0.0.1 with `size` bytes, `chunk` at a time every `interval`; a path
// of "/hang" gets nothing until the server stops.
class TrickleServer {
public:
    // The address keeps port 0, so the kernel picks a free port. The accepting thread starts last,
    // once the socket listens and the port is known.
    TrickleServer(size_t size, size_t chunk, std::chrono::milliseconds interval)
        : _size(size), _chunk(chunk), _interval(interval) {
        _listen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (_listen < 0 || bind(_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(_listen, 8) != 0) {
            std::perror("bench_slow-download: loopback server");
            std::exit(1);
        }
        socklen_t len = sizeof addr;
        // Reads back the port the kernel chose, which Url() then puts into its addresses.
        getsockname(_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
        _thread = std::thread([this] { Run(); });
    }
    // The order matters: the accepting thread is joined first because it is the one that appends
    // to _clients, so the list can then be walked without a lock. The listening socket is closed
    // last, when no thread polls it any more.
    ~TrickleServer() {
        _stop = true;
        _thread.join();
        for (auto& t : _clients) t.join();
        close(_listen);
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

private:
    void Serve(int client) {
        char buffer[4096];
        std::string head;
        while (head.find("\r\n\r\n") == std::string::npos && !_stop) {
            pollfd p{client, POLLIN, 0};
            // Waits 20 ms at most, so a silent client cannot keep this thread from seeing _stop.
            if (poll(&p, 1, 20) <= 0) continue;
            ssize_t n = recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            head.append(buffer, static_cast<size_t>(n));
        }
        if (head.find("GET /hang") == 0) {
            while (!_stop) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        } else {
            std::string out = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(_size) + "\r\nConnection: close\r\n\r\n";
            // MSG_NOSIGNAL turns a write to a client that has hung up into an error return;
            // SIGPIPE would otherwise end the whole benchmark.
            send(client, out.data(), out.size(), MSG_NOSIGNAL);
            const std::string piece(_chunk, 'v');
            // With the sizes main() passes, 4,194,304 / 32,768 gives 128 pieces 15 ms apart, so at
            // least 1.92 s. std::min shortens the last piece when the size is no multiple of the
            // chunk.
            for (size_t sent = 0; sent < _size && !_stop; sent += _chunk) {
                send(client, piece.data(), std::min(_chunk, _size - sent), MSG_NOSIGNAL);
                std::this_thread::sleep_for(_interval);
            }
        }
        close(client);
    }
    void Run() {
        while (!_stop) {
            pollfd p{_listen, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            int client = accept(_listen, nullptr, nullptr);
            // Each connection gets its own thread, so the request left hanging does not hold up
            // the download.
            if (client >= 0) _clients.emplace_back([this, client] { Serve(client); });
        }
    }
    size_t _size, _chunk;
    std::chrono::milliseconds _interval;
    int _listen = -1, _port = 0;
    // Set by the destructor while the accepting thread and the client threads read it, hence
    // atomic.
    std::atomic<bool> _stop{false};
    std::thread _thread;
    std::vector<std::thread> _clients;
};

struct Stats {
    double worst = 0, median = 0;
    int frames = 0;
};
// Sorts its own copy, so the caller's list keeps its frame order. An even count gives the upper of
// the two middle values: 120 frames take index 60, the 61st. An empty list gives zeros.
Stats Of(std::vector<double> v) {
    Stats s;
    if (v.empty()) return s;
    std::sort(v.begin(), v.end());
    s.frames = static_cast<int>(v.size());
    s.worst = v.back();
    s.median = v[v.size() / 2];
    return s;
}

} // namespace

int main() {
    Platform::Log::SetSink({});
    const auto dataDir = std::filesystem::temp_directory_path() / "vaultry-bench-slow-download";
    // The file cache lives in this folder too, so a copy left by a run that stopped early must go
    // before the download is timed.
    std::filesystem::remove_all(dataDir);
    Options o;
    o.assetDir = VAULTRY_ASSET_DIR;
    o.dataDir = dataDir.string();
    o.headless = true;
    o.ads = "nofill";
    auto game = std::make_shared<Game>(o);
    game->Start();
    for (int i = 0; i < 600 && game->TopWindow() != "Ux.Menu"; ++i) game->Frame();
    if (game->TopWindow() != "Ux.Menu") {
        std::fprintf(stderr, "bench_slow-download: the menu never opened\n");
        return 1;
    }
    for (int i = 0; i < 60; ++i) game->Frame(); // settle

    auto network = std::make_shared<Platform::DesktopNetworkStatus>();
    Platform::Http::Settings settings;
    // The request to /hang gets no answer, so this limit is what ends it; the trickled file needs
    // about 1.9 s.
    settings.Timeout = std::chrono::milliseconds(3000);
    auto http = std::make_shared<Platform::Http>(network, settings);
    TrickleServer server(4 << 20, 32 << 10, std::chrono::milliseconds(15));

    // Times the game's frame, the poll of the network and the extra work as one span. The idle run
    // polls as well, so the two series differ by the transfers and what `extra` does.
    auto timed = [&](int frames, const std::function<void()>& extra) {
        std::vector<double> ms;
        for (int i = 0; i < frames; ++i) {
            const auto t0 = Steady::now();
            game->Frame();
            http->Poll();
            if (extra) extra();
            ms.push_back(Ms(Steady::now() - t0).count());
        }
        return ms;
    };
    const Stats idle = Of(timed(120, {}));

    Kestrel::FilesCache::FileDatabase::Settings cache;
    cache.PersistentDataPath = dataDir;
    cache.ApplicationIdentifier = "com.vaultry.bench";
    cache.Http = http;
    // 8 MiB, twice the size of the file served.
    cache.MaxFileBytes = 8 << 20;
    auto db = std::make_shared<Kestrel::FilesCache::FileDatabase>(cache);
    Kestrel::FilesCache::FileLoader loader(server.Url("/big.bin"), 0, db);
    Platform::SignalBus signals;
    signals.DeclareSignal<Kestrel::Timestamps::Signals::OnTimeFetched>();
    Kestrel::Timestamps::RobustTimestamp time(server.Url("/hang"), http, network, game->GetEngine().Clock(), signals,
                                              std::make_shared<Kestrel::Timestamps::LongTimeParser>());
    // Started before the download loop, so the unanswered request is pending while the bytes
    // arrive.
    time.Refresh();
    auto step = loader.Load();
    bool finished = false;
    const auto start = Steady::now();
    std::vector<double> during;
    // Gives up after 30 seconds if step() never returns true; the results are still printed, and
    // the exit status then follows IsDone().
    while (!finished && Steady::now() - start < std::chrono::seconds(30)) {
        // One frame per call, so the loop stops right after the frame in which step() reports the
        // end, and that frame is the last in the list.
        auto ms = timed(1, [&] {
            finished = step();
            time.Tick();
        });
        during.push_back(ms[0]);
    }
    const double downloadMs = Ms(Steady::now() - start).count();
    const Stats busy = Of(during);
    const size_t worstAt = static_cast<size_t>(std::max_element(during.begin(), during.end()) - during.begin());
    // Leaves out the last frame, the one in which the load finished, so its cost is shown apart
    // from the frames of the transfer: of 130 frames, 129 are counted here.
    std::vector<double> transfer(during.begin(), during.empty() ? during.end() : during.end() - 1);
    const Stats moving = Of(transfer);
    std::printf("frames of the main menu, headless, real clock\n");
    std::printf("  idle:               %4d frames, median %6.2f ms, worst %6.2f ms\n", idle.frames, idle.median, idle.worst);
    std::printf("  during the download: %3d frames, median %6.2f ms, worst %6.2f ms\n", busy.frames, busy.median, busy.worst);
    std::printf("  while bytes arrive (and are handed over): worst %6.2f ms; the last frame (the copy, written on a worker, is listed): %6.2f ms%s\n",
                moving.worst, during.empty() ? 0.0 : during.back(), worstAt + 1 == during.size() ? " (the worst)" : "");
    std::printf("  download of 4 MiB (trickled) %s in %.0f ms; the silent time endpoint %s\n",
                loader.IsDone() ? "done" : "NOT done", downloadMs, time.PendingFetches() ? "still waiting" : "timed out");
    // The game is released before its data folder is deleted and before SDL shuts down.
    game.reset();
    std::filesystem::remove_all(dataDir);
    SDL_Quit();
    // The exit status tells whether the download completed; the timings are for the reader to
    // judge.
    return loader.IsDone() ? 0 : 1;
}
