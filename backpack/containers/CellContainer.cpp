/*
 * Edits a container's cells by index, with the catalogue deciding what may stack. Put, Remove and
 * the two swaps return false without a change or a notification when their checks refuse the call.
 * Otherwise they change the cell first and call Fire last, so listeners see the finished state.
 */
#include "backpack/containers/CellContainer.h"
#include <algorithm>

namespace Backpack {

bool CellContainer::Put(int index, const ThingType& thing, int count) {
    if (!Check(index) || thing == Item::None || count < 1) return false;
    Cell& cell = _container->Cells[index];
    if (!cell.IsEmpty() && !cell.Contains(thing)) return false;
    const Item* entry = _database->Get(thing);
    if (!entry) return false;
    if (!entry->Parametres.Stackable) {
        if (count != 1 || !cell.IsEmpty()) return false;
    } else if (static_cast<long long>(cell.Quantity()) + count > entry->Parametres.StackSize) {
        return false;
    }
    cell.Put(*entry, count);
    _container->Fire();
    return true;
}

bool CellContainer::Remove(int index, const ThingType& thing, int count) {
    if (!Check(index) || thing == Item::None || count < 1) return false;
    Cell& cell = _container->Cells[index];
    // Only units of the kind asked for are taken out.
    if (!cell.Contains(thing)) return false;
    // Throws when the cell holds fewer units, in which case Fire is not reached.
    cell.Remove(count);
    _container->Fire();
    return true;
}

bool CellContainer::Swap(int a, Cell& other) {
    if (!Check(a) || &other == &_container->Cells[a]) return false;
    _container->Cells[a].Swap(other);
    // Only this container's listeners are told; if other lies in another container, notifying that
    // one is up to the caller.
    _container->Fire();
    return true;
}

bool CellContainer::SwapOrCombine(int a, Cell& other) {
    if (!Check(a) || &other == &_container->Cells[a]) return false;
    Cell& cell = _container->Cells[a];
    const Item* kind = cell.Thing();
    if (kind && other.Contains(kind->Uid) && kind->Parametres.Stackable) {
        const int size = kind->Parametres.StackSize;
        if (static_cast<long long>(cell.Quantity()) + other.Quantity() <= size) {
            cell.Add(other.Quantity());
            // Reset also takes away other's selection mark, while a partial move leaves both marks
            // alone.
            other.Reset();
        } else {
            // With a size of 10, 7 units here and 5 in other, 3 move, leaving 10 and 2. A full
            // cell gives 0, which Add would reject, so nothing moves, yet listeners are still
            // called and the result is true.
            const int fit = std::min(size - cell.Quantity(), other.Quantity());
            if (fit > 0) {
                cell.Add(fit);
                other.Remove(fit);
            }
        }
    } else {
        cell.Swap(other);
    }
    _container->Fire();
    return true;
}

void CellContainer::Select(int index) {
    if (!Check(index)) return;
    _container->Cells[index].Selected = true;
    _container->Fire();
}

void CellContainer::Deselect(int index) {
    if (Check(index)) _container->Cells[index].Selected = false;
    _container->Fire();
}

} // namespace Backpack
