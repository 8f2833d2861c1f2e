#pragma once
#include <cstdint>
#include <memory>
#include <vector>
#include "backpack/containers/StackContainer.h"
#include "backpack/crafting/UtcClock.h"
#include "platform/di/Container.h"

namespace Backpack {

// Timed production over the catalogue's recipes: queued products are made one at a time, each unit
// taking its recipe's Rate (in 10 ms steps); finished units go into the container.
class CraftingQueue : public Platform::ITickable {
public:
    struct Product {
        std::int64_t Timestamp = 0; // start of the current unit; 0 until it has started
        int Amount = 0;             // units still to make
        Backpack::Recipe Recipe;
    };

    CraftingQueue(std::shared_ptr<StackContainer> container, std::shared_ptr<const IUtcClock> clock);

    int Length() const { return static_cast<int>(_queue.size()); }
    // The product being made (always the head of the queue), or nullptr.
    const Product* Current() const { return _hasCurrent ? &_queue.front() : nullptr; }
    const Product& At(int index) const { return _queue.at(static_cast<std::size_t>(index)); }
    float Progress() const { return _progress; }
    float Total() const { return _total; }

    // Queues a product; ingredients are not taken here.
    void Enqueue(const Recipe& recipe, int amount);
    // Cancels the product at index, giving back the ingredients of its remaining units; then Pop(),
    // whatever the index.
    void Dequeue(int index);
    // Makes the head current and restarts the run's bookkeeping.
    void Pop();
    void Tick() override;
    // Now in 10 ms steps of file time (UTC).
    std::int64_t GetTimestamp() const { return _clock->FileTimeUtc() / 100000; }

private:
    std::shared_ptr<StackContainer> _container;
    std::shared_ptr<const IUtcClock> _clock;
    std::vector<Product> _queue;
    bool _hasCurrent = false;
    float _progress = 0;
    float _total = 0;
    std::int64_t _first = -1;
    std::int64_t _amount = -1;
    std::int64_t _time = 0;
};

} // namespace Backpack
