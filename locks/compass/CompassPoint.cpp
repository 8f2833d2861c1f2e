/*
 * Answers which points the ball may roll to from this one, comparing neighbours by address, so a
 * different point with the same character does not match.
 */
#include "locks/compass/CompassPoint.h"
#include "platform/serial/Registry.h"

namespace Vaultry::Components {

bool CompassPoint::IsNeighbour(const CompassPoint& point) const {
    for (auto& n : _neighbours)
        if (n.Get() == &point) return true;
    return false;
}

int CompassPoint::GetDirection(const CompassPoint& point) const {
    int i = 0;
    for (auto& n : _neighbours) {
        auto p = n.Lock();
        // Vanished neighbours do not advance the count: in the list gone, A, B, point B yields 1.
        if (!p) continue;
        if (p.get() == &point) return i;
        ++i;
    }
    return -1;
}

void CompassPoint::RegisterType(Platform::ComponentRegistry& reg) {
    reg.Register<CompassPoint>("CompassPoint")
        .Field("_neighbours", &CompassPoint::_neighbours)
        .Field("_character", &CompassPoint::_character);
}

} // namespace Vaultry::Components
