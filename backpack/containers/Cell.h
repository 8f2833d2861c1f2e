#pragma once
#include <optional>
#include "backpack/things/Item.h"

namespace Backpack {

// One inventory slot: some units of one kind of thing. A cell without a thing holds 0 units.
class Cell {
public:
    // The catalogue entry held, or nullptr when empty. Valid until the cell changes.
    const Item* Thing() const { return _thing ? &*_thing : nullptr; }
    int Quantity() const { return _quantity; }
    bool Selected = false;

    // Takes item and gains count units (as Add); raises, unchanged, for a count below 1.
    void Put(const Item& item, int count);
    // Raises std::invalid_argument "Count can't be smaller than 1" for a count below 1.
    void Add(int count);
    // Loses |count| units; losing all of them resets the cell. Raises std::logic_error
    // "Not enough of items-<short>/<asked>", unchanged, when it holds fewer.
    void Remove(int count);

    bool Contains(const ThingType& thing) const { return _thing && _thing->Uid == thing; }
    bool IsEmpty() const { return !_thing; }
    void Reset();
    // Exchanges thing and quantity; both lose their selection marks.
    void Swap(Cell& other);

    bool operator==(const Cell&) const = default;

private:
    friend class Container; // restores stored cells
    std::optional<Item> _thing;
    int _quantity = 0;
};

} // namespace Backpack
