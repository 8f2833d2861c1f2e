#pragma once
#include <atomic>
#include <functional>
#include <map>
#include <optional>
#include <mutex>
#include <string>
#include <thread>

namespace Vaultry::App {

// A small HTTP/1.1 server on 127.0.0.1 and a free port, for the modules demonstration: it serves a
// fixed table of paths, one connection at a time, each closed after its answer. Never binds any other
// address; a request it cannot read within a second is dropped.
class LoopbackServer {
public:
    struct Resource {
        std::string contentType;
        std::string body;
    };
    // Answers a path the table lacks (e.g. the current time); none gives 404.
    using Dynamic = std::function<std::optional<Resource>(const std::string& path)>;

    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    void Put(const std::string& path, Resource resource);
    void SetDynamic(Dynamic dynamic);
    int Port() const { return _port; }
    // "http://127.0.0.1:<port>"
    std::string Base() const;
    int Served() const { return _served; }

private:
    void Run();
    std::string Answer(const std::string& path);

    int _listen = -1;
    int _port = 0;
    std::thread _thread;
    std::atomic<bool> _stop{false};
    std::atomic<int> _served{0};
    std::mutex _mutex;
    std::map<std::string, Resource> _resources;
    Dynamic _dynamic;
};

} // namespace Vaultry::App
