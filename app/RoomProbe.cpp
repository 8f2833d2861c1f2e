#include "app/RoomProbe.h"
#include "app/Engine.h"
#include "backpack/containers/CellContainer.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/scene/GameObject.h"

namespace Vaultry::App {

std::optional<std::string> ColliderWindowPoint(Engine& engine, const Platform::GameObject* object,
                                               const std::string& path, float& x, float& y) {
    if (!object) return "the room has no object '" + path + "'";
    if (!object->ActiveInHierarchy()) return "the room object '" + path + "' is not active";
    auto collider = object->GetComponent<Platform::Collider2D>();
    if (!collider) return "the room object '" + path + "' has no collider";
    Platform::Vec2 c = collider.Lock()->Center();
    Platform::Vec3 screen = engine.Camera().WorldToScreen({c.x, c.y, 0});
    Platform::Vec2 window = engine.ScreenToWindow({screen.x, screen.y});
    x = window.x;
    y = window.y;
    return std::nullopt;
}

std::pair<std::string, int> CellContents(const Backpack::CellContainer& inventory, int index) {
    const auto& cells = inventory.Container().Cells;
    if (index < 0 || index >= static_cast<int>(cells.size())) return {"null", 0};
    const auto& cell = cells[static_cast<size_t>(index)];
    if (!cell.Thing()) return {"null", 0};
    return {cell.Thing()->AuthoredUid(), cell.Quantity()};
}

int SelectedCellIndex(const Backpack::CellContainer& inventory) {
    const auto& cells = inventory.Container().Cells;
    for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i].Selected) return static_cast<int>(i);
    return -1;
}

} // namespace Vaultry::App
