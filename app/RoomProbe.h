#pragma once
#include <optional>
#include <string>
#include <utility>

namespace Platform {
class GameObject;
}
namespace Backpack {
class CellContainer;
}

namespace Vaultry::App {

class Engine;

// What script hosts read of a room and of the inventory, shared by the game and the test benches.

// Window-pixel point of the collider centre of `object` (named `path` in messages), or why there is
// none: missing, inactive, or without a collider.
std::optional<std::string> ColliderWindowPoint(Engine& engine, const Platform::GameObject* object,
                                               const std::string& path, float& x, float& y);
// The thing (its authored uid) and count in inventory cell `index`; ("null", 0) when empty or out of range.
std::pair<std::string, int> CellContents(const Backpack::CellContainer& inventory, int index);
// The first selected cell, -1 when none.
int SelectedCellIndex(const Backpack::CellContainer& inventory);

} // namespace Vaultry::App
