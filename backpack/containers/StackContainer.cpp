/*
 * Works on the shared cells by kind of thing: a quantity may be spread over several cells, each
 * filled up to the catalogue's StackSize, and is taken back in cell order. Put consults the
 * catalogue before it touches a cell, while counting, selecting and removing go by the cells'
 * contents alone. Where listeners are told, Fire comes after the cells have changed, so they see
 * the finished state.
 */
#include "backpack/containers/StackContainer.h"
#include <stdexcept>
#include "platform/log/Log.h"

namespace Backpack {

namespace {
// Text for the log line in Select, such as "key_brass x3". The null test must come first, because
// there may be no selected cell.
std::string Describe(const Cell* c) {
    if (!c) return "none";
    if (c->IsEmpty()) return "empty";
    return c->Thing()->Uid.ToString() + " x" + std::to_string(c->Quantity());
}
} // namespace

// With StackSize 10, a cell holding 7 and a count of 15, the top-up places 3, the first empty cell
// takes 10 and the next takes 2.
bool StackContainer::Put(const ThingType& thing, int count) {
    if (thing == Item::None || count < 1) return false;
    const Item* entry = _database->Get(thing);
    // A size of 0 would place nothing in the empty cells and never lower count.
    if (!entry || entry->Parametres.StackSize < 1) return false;
    const int size = entry->Parametres.StackSize;

    if (entry->Parametres.Stackable) {
        for (auto& c : _container->Cells) {
            if (!c.Contains(thing) || c.Quantity() >= size) continue;
            // The sum is widened because a count near the int maximum would overflow.
            if (static_cast<long long>(c.Quantity()) + count <= size) {
                c.Add(count);
                _container->Fire();
                return true;
            }
            const int room = size - c.Quantity();
            c.Add(room);
            count -= room;
        }
    }
    // Things that are not stackable start here: the flag only rules out topping up, and an empty
    // cell still takes up to StackSize units.
    for (auto& c : _container->Cells) {
        if (!c.IsEmpty()) continue;
        if (count <= size) {
            c.Put(*entry, count);
            _container->Fire();
            return true;
        }
        c.Put(*entry, size);
        count -= size;
        Platform::DebugLog::Write("Count " + std::to_string(size) + " " + std::to_string(count) + " " +
                                  std::to_string(c.Quantity()));
    }
    return false;
}

void StackContainer::Select(const ThingType& thing) {
    Platform::DebugLog::Write("Select Thing: " + thing.ToString() + " Selected: " + Describe(Selected()));
    if (thing != Item::None) {
        bool any = false;
        // Every cell is assigned, without stopping at the first match, so marks left on other
        // kinds go away.
        for (auto& c : _container->Cells) {
            c.Selected = c.Contains(thing);
            any = any || c.Selected;
        }
        if (any) {
            _container->Fire();
            return;
        }
    }
    throw std::logic_error("No item of \"" + thing.ToString() + "\" kind in inventory!");
}

int StackContainer::Count(const ThingType& thing) const {
    if (thing == Item::None) return 0;
    int total = 0;
    for (const auto& c : _container->Cells)
        if (c.Contains(thing)) total += c.Quantity();
    return total;
}

bool StackContainer::Remove(const ThingType& thing) {
    if (thing == Item::None) return false;
    Cell* c = _container->Find(thing);
    if (!c) return false;
    c->Remove(1);
    Deselect();
    _container->Fire();
    return true;
}

// Counting first makes the removal all or nothing. With cells of 3 and 5 and a count of 4, the
// first is emptied and the second gives 1.
bool StackContainer::Remove(const ThingType& thing, int count) {
    if (thing == Item::None || count < 1 || Count(thing) < count) return false;
    for (auto& c : _container->Cells) {
        if (!c.Contains(thing)) continue;
        if (c.Quantity() >= count) {
            c.Remove(count);
            _container->Fire();
            return true;
        }
        // The quantity has to be read before Reset empties the cell.
        count -= c.Quantity();
        c.Reset();
    }
    return false; // not reached: Count() guaranteed enough units
}

void StackContainer::RemoveAll() {
    for (auto& c : _container->Cells) {
        if (c.IsEmpty()) continue;
        c.Remove(1);
        Deselect();
    }
}

} // namespace Backpack
