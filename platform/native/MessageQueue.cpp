/*
 * Carries messages from posting threads to the frame loop through one list guarded by a mutex.
 */
#include "platform/native/MessageQueue.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

namespace Platform::Native {

void MessageQueue::Post(std::string to, std::string method, std::string arg) {
    std::lock_guard lock(_mutex);
    _pending.push_back({std::move(to), std::move(method), std::move(arg)});
}

int MessageQueue::Deliver(Scene& scene) {
    std::vector<Message> batch;
    {
        // The lock covers only the swap. A handler run by SendMessageTo can therefore call Post
        // without deadlocking on this non-recursive mutex; its message goes into the emptied list.
        std::lock_guard lock(_mutex);
        batch.swap(_pending);
    }
    int delivered = 0;
    for (const auto& m : batch) {
        if (scene.SendMessageTo(m.to, m.method, m.arg)) ++delivered;
        else Log::Warning("Native message " + m.method + "(\"" + m.arg + "\") for '" + m.to + "' lost: no such object");
    }
    return delivered;
}

int MessageQueue::Pending() const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(_pending.size());
}

} // namespace Platform::Native
