#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace Platform {
class Scene;
}

namespace Platform::Native {

// Messages from the phone side to a named scene object. The phone side may post from any thread;
// the frame loop calls Deliver at the start of each frame, so handlers always run on the main thread.
class MessageQueue {
public:
    struct Message {
        std::string to, method, arg;
    };

    void Post(std::string to, std::string method, std::string arg);
    // Sends every message posted before this call to its object (Scene::SendMessageTo), in order.
    // Messages posted meanwhile wait for the next frame. Returns how many were delivered.
    int Deliver(Scene& scene);
    int Pending() const;

private:
    mutable std::mutex _mutex;
    std::vector<Message> _pending;
};

} // namespace Platform::Native
