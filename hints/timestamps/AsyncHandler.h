#pragma once
#include <deque>
#include <functional>

namespace Kestrel::Timestamps {

// Cooperative tasks run one after another, each advanced one step per Tick until it says it is done.
class AsyncHandler {
public:
    using Step = std::function<bool()>; // true when the task has finished

    void Add(Step step) { _tasks.push_back(std::move(step)); }
    bool HasWork() const { return !_tasks.empty(); }
    int Count() const { return static_cast<int>(_tasks.size()); }
    void Clear() { _tasks.clear(); }
    void Tick() {
        if (_tasks.empty()) return;
        // The step may add tasks: take it out while it runs.
        Step step = std::move(_tasks.front());
        _tasks.pop_front();
        if (!step()) _tasks.push_front(std::move(step));
    }

private:
    std::deque<Step> _tasks;
};

} // namespace Kestrel::Timestamps
