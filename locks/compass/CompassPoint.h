#pragma once
#include <string>
#include <vector>
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace Platform {
class ComponentRegistry;
}

namespace Vaultry::Components {

enum class CompassDirection { North = 0, NorthEast = 1, East = 2, SouthEast = 3, South = 4, SouthWest = 5, West = 6, NorthWest = 7 };

// A point of the compass lock's board: the points the ball may roll to from here (authored, need not
// be symmetric) and the character a roll onto it adds to the code. Its object also carries the
// button the view binds.
//
// View file: {"type": "CompassPoint", "_neighbours": ["../N", "../E"], "_character": "C"}
class CompassPoint : public Platform::Component {
public:
    const std::string& Character() const { return _character; }
    // One of _neighbours (by identity).
    bool IsNeighbour(const CompassPoint& point) const;
    // The position of point among the neighbours that still exist, or -1.
    int GetDirection(const CompassPoint& point) const;

    std::string TypeLabel() const override { return "CompassPoint"; }
    // "CompassPoint": "_neighbours", "_character".
    static void RegisterType(Platform::ComponentRegistry& registry);

    std::vector<Platform::Handle<CompassPoint>> _neighbours;
    std::string _character;
};

} // namespace Vaultry::Components
