/*
 * Answers HTTP GET requests on the loopback interface from one background thread. The constructor
 * opens the listening socket and starts the thread; Run then accepts a client, reads its request
 * head, has Answer build the whole response text and closes the connection. Put and SetDynamic may
 * be called while the thread runs, since they and Answer take the same mutex.
 */
#include "app/demo/LoopbackServer.h"
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <chrono>
#include <stdexcept>

namespace Vaultry::App {

LoopbackServer::LoopbackServer() {
    _listen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (_listen < 0 || bind(_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(_listen, 16) != 0) {
        if (_listen >= 0) close(_listen);
        throw std::runtime_error("The demonstration server cannot listen on 127.0.0.1");
    }
    // The port was left at 0 for bind, so the system picked a free one; getsockname reads it back
    // for Port and Base.
    socklen_t len = sizeof addr;
    getsockname(_listen, reinterpret_cast<sockaddr*>(&addr), &len);
    _port = ntohs(addr.sin_port);
    // Started last: a throw above leaves no thread to join, and the socket and port are set before
    // Run begins.
    _thread = std::thread([this] { Run(); });
}

LoopbackServer::~LoopbackServer() {
    _stop = true;
    // Run still uses _listen, so the thread has to end before the descriptor is closed.
    _thread.join();
    close(_listen);
}

std::string LoopbackServer::Base() const { return "http://127.0.0.1:" + std::to_string(_port); }

void LoopbackServer::Put(const std::string& path, Resource resource) {
    std::lock_guard lock(_mutex);
    _resources[path] = std::move(resource);
}

void LoopbackServer::SetDynamic(Dynamic dynamic) {
    std::lock_guard lock(_mutex);
    _dynamic = std::move(dynamic);
}

std::string LoopbackServer::Answer(const std::string& path) {
    std::optional<Resource> found;
    {
        // The table wins over the callback. The callback runs with the mutex held, so it must not
        // call Put or SetDynamic on this server.
        std::lock_guard lock(_mutex);
        auto it = _resources.find(path);
        if (it != _resources.end()) found = it->second;
        else if (_dynamic) found = _dynamic(path);
    }
    const std::string status = found ? "200 OK" : "404 Not Found";
    const std::string body = found ? found->body : "not found";
    const std::string type = found ? found->contentType : "text/plain";
    return "HTTP/1.1 " + status + "\r\nContent-Type: " + type + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

void LoopbackServer::Run() {
    while (!_stop) {
        pollfd p{_listen, POLLIN, 0};
        // Waits at most 50 ms at a time so that _stop is looked at again even when no client
        // comes.
        if (poll(&p, 1, 50) <= 0) continue;
        int client = accept4(_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        std::string head;
        char buffer[2048];
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        // The head ends at a blank line and may arrive in several pieces; the size and time limits
        // keep one client from holding up the only thread.
        while (head.find("\r\n\r\n") == std::string::npos && head.size() < 16384 && !_stop &&
               std::chrono::steady_clock::now() < deadline) {
            pollfd c{client, POLLIN, 0};
            if (poll(&c, 1, 50) <= 0) continue;
            ssize_t n = recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            head.append(buffer, static_cast<size_t>(n));
        }
        if (head.rfind("GET ", 0) == 0 && head.find("\r\n\r\n") != std::string::npos) {
            // For "GET /time HTTP/1.1" the path starts at 4 and the next space is at 9, so 5
            // characters, "/time", are taken. A query string stays part of the path.
            const auto end = head.find(' ', 4);
            const std::string response = Answer(head.substr(4, end == std::string::npos ? 0 : end - 4));
            for (size_t sent = 0; sent < response.size();) {
                // send may take only part of the data, hence the loop; MSG_NOSIGNAL turns a
                // connection closed by the client into an error return instead of a SIGPIPE that
                // would end the process.
                ssize_t n = send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<size_t>(n);
            }
            ++_served;
        }
        shutdown(client, SHUT_WR);
        close(client);
    }
}

} // namespace Vaultry::App
