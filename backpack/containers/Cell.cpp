/*
 * Changes one slot's thing, unit count and selection mark, checking counts before writing so that
 * a refused call leaves the cell as it was.
 */
#include "backpack/containers/Cell.h"
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace Backpack {

void Cell::Put(const Item& item, int count) {
    if (count < 1) throw std::invalid_argument("Count can't be smaller than 1");
    _thing = item;
    // Adds to the units already held: 2 units and a Put of 3 give 5.
    _quantity += count;
}

void Cell::Add(int count) {
    if (count < 1) throw std::invalid_argument("Count can't be smaller than 1");
    _quantity += count;
}

void Cell::Remove(int count) {
    // The sign is ignored, and widening first lets even the smallest int have an absolute value.
    const long long n = std::llabs(static_cast<long long>(count));
    if (n == _quantity) {
        Reset();
        return;
    }
    if (n > _quantity)
        throw std::logic_error("Not enough of items" + std::to_string(_quantity - n) + "/" + std::to_string(n));
    _quantity -= static_cast<int>(n);
}

void Cell::Reset() {
    _thing.reset();
    _quantity = 0;
    Selected = false;
}

void Cell::Swap(Cell& other) {
    std::swap(_thing, other._thing);
    std::swap(_quantity, other._quantity);
    Selected = false;
    other.Selected = false;
}

} // namespace Backpack
