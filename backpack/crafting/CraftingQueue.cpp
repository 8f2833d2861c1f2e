/*
 * Runs production by clock time, not by counting ticks: Tick compares the current time with the
 * head product's start stamp and delivers at most one unit per call. Dequeue serves both
 * cancelling and finishing, and ends in Pop, which restarts the bookkeeping from the time last
 * read by Tick.
 */
#include "backpack/crafting/CraftingQueue.h"
#include <stdexcept>

namespace Backpack {

CraftingQueue::CraftingQueue(std::shared_ptr<StackContainer> container, std::shared_ptr<const IUtcClock> clock)
    : _container(std::move(container)), _clock(std::move(clock)) {
    if (!_container || !_clock) throw std::invalid_argument("CraftingQueue needs a container and a clock");
}

void CraftingQueue::Enqueue(const Recipe& recipe, int amount) {
    _queue.push_back(Product{0, amount, recipe});
}

void CraftingQueue::Dequeue(int index) {
    if (index >= 0 && index < Length()) {
        // Moved out before the erase, which would invalidate a reference. With 3 units left and an
        // ingredient amount of 2, 6 go back.
        const Product product = std::move(_queue[static_cast<std::size_t>(index)]);
        _queue.erase(_queue.begin() + index);
        for (const auto& i : product.Recipe.Ingredients)
            _container->Put(i.Thing, static_cast<int>(static_cast<long long>(i.Amount) * product.Amount));
    }
    Pop();
}

void CraftingQueue::Pop() {
    _hasCurrent = !_queue.empty();
    if (!_hasCurrent) return;
    const Product& p = _queue.front();
    _first = _time;
    // An amount of 0 counts as 1, which also keeps the total's divisor from being zero.
    _amount = p.Amount == 0 ? 1 : p.Amount;
    _progress = 0;
}

void CraftingQueue::Tick() {
    if (_queue.empty()) return;
    _time = GetTimestamp();
    if (!_hasCurrent) Pop();
    Product& current = _queue.front();
    // The first tick only stamps the start, so time spent waiting in the queue does not count.
    if (current.Timestamp == 0) {
        current.Timestamp = _time;
        return;
    }
    const std::int64_t elapsed = _time - current.Timestamp;
    const int rate = current.Recipe.Rate;
    if (elapsed <= rate) {
        // A rate of 0 makes a unit at once; guard the fractions against dividing by it.
        _progress = rate > 0 ? static_cast<float>(elapsed) / rate : 1.0f;
        // At rate 50 and 4 units, 100 steps since the start give 100 / 200 = 0.5. A single unit
        // reports 0 here.
        _total = _amount == 1 ? 0.0f
                 : rate > 0   ? static_cast<float>(_time - _first) / (static_cast<float>(rate) * _amount)
                              : 1.0f;
        return;
    }
    _container->Put(current.Recipe.Result.Thing, current.Recipe.Result.Amount);
    current.Amount -= 1;
    if (current.Amount < 1) {
        // No units remain, so the amounts given back are 0 and Put refuses them.
        Dequeue(0);
        return;
    }
    // Surplus time is dropped: 70 steps at rate 50 still make one unit.
    current.Timestamp = _time;
}

} // namespace Backpack
