/*
 * Gives network tests two local endpoints: a port that refuses connections and a small HTTP server
 * with scripted answers. The server's constructor binds, reads back the chosen port and starts one
 * thread, which accepts a client, reads its request head, records it, calls the handler and sends
 * the answer before it turns to the next client. The destructor raises the stop flag, joins the
 * thread and then closes the descriptors. The recorded heads are shared with the test under a
 * mutex, while the flag and the counter are atomic.
 */
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <atomic>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace TestHelpers {

// A socket bound to 127.0.0.1 that never listens: connecting to it is refused.
class RefusingLoopbackPort {
public:
    RefusingLoopbackPort() {
        _fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (_fd < 0 || bind(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
            throw std::runtime_error("cannot bind a loopback socket");
        // The address was bound with port 0, which lets the system pick a free port; getsockname
        // reports which one, in network byte order.
        socklen_t len = sizeof addr;
        getsockname(_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
    }
    // The socket stays open until here so that the port remains reserved and keeps refusing.
    ~RefusingLoopbackPort() { close(_fd); }
    int Port() const { return _port; }

private:
    int _fd = -1;
    int _port = 0;
};

// A tiny HTTP server on 127.0.0.1 and a free port, answering on its own thread. The handler gets the
// request head (request line and headers) and returns the whole raw response; an empty answer keeps
// the connection open without replying until the server stops.
class LoopbackHttpServer {
public:
    using Handler = std::function<std::string(const std::string& head)>;

    explicit LoopbackHttpServer(Handler handler) : _handler(std::move(handler)) {
        _listen = socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        setsockopt(_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (_listen < 0 || bind(_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            listen(_listen, 64) != 0)
            throw std::runtime_error("cannot start the loopback server");
        socklen_t len = sizeof addr;
        getsockname(_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
        // Started last, when the socket listens and all members are initialised, because Run uses
        // members declared after _thread as well.
        _thread = std::thread([this] { Run(); });
    }
    ~LoopbackHttpServer() {
        // The flag ends the waits in Run. The join must come before the closes, since Run uses
        // _listen and adds to _held.
        _stop = true;
        _thread.join();
        for (int fd : _held) close(fd);
        close(_listen);
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int Port() const { return _port; }
    std::string Url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(_port) + path; }
    int Requests() const { return _requests; }
    std::vector<std::string> Heads() const {
        // Copied under the lock, because the server thread may be appending a head.
        std::lock_guard lock(_mutex);
        return _heads;
    }

    // Each extra header must bring its own "\r\n", since the blank line that ends the head follows
    // directly.
    static std::string Response(int status, const std::string& reason, const std::string& body,
                                const std::string& extraHeaders = "") {
        return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
    }
    // The path of a request head: "/a?b" from "GET /a?b HTTP/1.1".
    static std::string PathOf(const std::string& head) {
        // For "GET /a?b HTTP/1.1" start is 3 and end is 8, so four characters are taken from index
        // 4. A head without two spaces gives an empty path.
        auto start = head.find(' ');
        auto end = head.find(' ', start + 1);
        return start == std::string::npos || end == std::string::npos ? "" : head.substr(start + 1, end - start - 1);
    }

private:
    // Waits in slices of 20 ms instead of blocking, so that the thread notices _stop. False means
    // that the server is stopping.
    bool WaitReadable(int fd) {
        while (!_stop) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 20) > 0) return true;
        }
        return false;
    }

    void Run() {
        while (WaitReadable(_listen)) {
            int client = accept(_listen, nullptr, nullptr);
            if (client < 0) continue;
            std::string head;
            char buffer[4096];
            // A head may arrive in several pieces. Body bytes that come along with its end stay in
            // head.
            while (head.find("\r\n\r\n") == std::string::npos && WaitReadable(client)) {
                ssize_t n = recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                head.append(buffer, static_cast<size_t>(n));
            }
            if (head.find("\r\n\r\n") == std::string::npos) {
                close(client);
                continue;
            }
            {
                std::lock_guard lock(_mutex);
                _heads.push_back(head);
            }
            // Counted before the handler runs, so a handler that reads Requests() sees its own
            // request included. The lock is already released, so it may call Heads() too.
            ++_requests;
            std::string response = _handler(head);
            if (response.empty()) {
                _held.push_back(client);
                continue;
            }
            for (size_t sent = 0; sent < response.size();) {
                // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed
                // peer into an error return instead of a SIGPIPE that would end the test process.
                ssize_t n = send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<size_t>(n);
            }
            shutdown(client, SHUT_WR);
            close(client);
        }
    }

    Handler _handler;
    int _listen = -1;
    int _port = 0;
    std::thread _thread;
    std::atomic<bool> _stop{false};
    std::atomic<int> _requests{0};
    mutable std::mutex _mutex;
    std::vector<std::string> _heads;
    // Clients left without an answer. The server thread fills this and the destructor reads it
    // after the join, so it needs no lock.
    std::vector<int> _held;
};

} // namespace TestHelpers
