#pragma once
#include <functional>
#include <memory>
#include <vector>
#include "platform/scene/GameObject.h"
#include "platform/time/Clock.h"

namespace Platform {

// Identifies a scheduled timer or task so it can be cancelled.
struct TaskId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const TaskId&) const = default;
};

// Engine timers and cooperative tasks. Each belongs to an owner object and ends with it (it is
// dropped once the owner is destroyed; while the owner is inactive it waits). Advanced once per
// frame by the frame loop, on game time unless real time is asked for.
class Scheduler {
public:
    explicit Scheduler(const Clock& clock) : _clock(clock) {}

    // Calls fn once after delay seconds.
    TaskId After(Handle<GameObject> owner, float delay, std::function<void()> fn, bool realTime = false);
    // Calls fn every interval seconds, first after firstDelay.
    TaskId Every(Handle<GameObject> owner, float firstDelay, float interval, std::function<void()> fn,
                 bool realTime = false);
    // A cooperative task: step(dt) runs once per frame until it returns true (done).
    TaskId Run(Handle<GameObject> owner, std::function<bool(float dt)> step, bool realTime = false);

    bool Cancel(TaskId id);
    // Cancels everything the owner has scheduled.
    void CancelAll(const GameObject& owner);
    bool IsScheduled(TaskId id) const;
    int Count() const { return static_cast<int>(_items.size()); }
    // Real seconds until the nearest timer fires (game-time timers wait while time is held);
    // infinity when none will. Tasks are not counted: they step on every frame that runs.
    double NextDue() const;

    void Update();

private:
    struct Item {
        TaskId id;
        Handle<GameObject> owner;
        bool ownerless;
        bool realTime;
        double remaining;  // timers
        double interval;   // repeating timers (<= 0: once)
        std::function<void()> fn;
        std::function<bool(float)> step;
        bool cancelled = false;
    };
    TaskId Add(std::shared_ptr<Item> item);

    const Clock& _clock;
    std::vector<std::shared_ptr<Item>> _items;
    std::uint64_t _next = 0;
};

} // namespace Platform
