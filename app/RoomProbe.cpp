/*
 * Looks up what a script asks about a room, the inventory or the user interface: a point to tap, a
 * cell's contents, a widget, its text or a window's name. Lookups that can fail return a message,
 * or nullopt once the out parameters are set, so callers must test the result before using those.
 * No state is kept between calls.
 */
#include "app/RoomProbe.h"
#include "app/Engine.h"
#include "backpack/containers/CellContainer.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/core/TypeName.h"
#include "platform/scene/GameObject.h"
#include "platform/serial/Registry.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiRoot.h"
#include "shell/gui/Interfaces.h"

namespace Vaultry::App {

std::optional<std::string> ColliderWindowPoint(Engine& engine, const Platform::GameObject* object,
                                               const std::string& path, float& x, float& y) {
    if (!object) return "the room has no object '" + path + "'";
    if (!object->ActiveInHierarchy()) return "the room object '" + path + "' is not active";
    auto collider = object->GetComponent<Platform::Collider2D>();
    if (!collider) return "the room object '" + path + "' has no collider";
    // The point is taken from the collider, not from the object's own position, since the two can
    // differ. It goes from world to screen and then from screen to window pixels, the unit pointer
    // events use.
    Platform::Vec2 c = collider.Lock()->Center();
    Platform::Vec3 screen = engine.Camera().WorldToScreen({c.x, c.y, 0});
    Platform::Vec2 window = engine.ScreenToWindow({screen.x, screen.y});
    x = window.x;
    y = window.y;
    return std::nullopt;
}

std::pair<std::string, int> CellContents(const Backpack::CellContainer& inventory, int index) {
    const auto& cells = inventory.Container().Cells;
    // The range test has to come before the cast to size_t, which would turn -1 into a huge index.
    if (index < 0 || index >= static_cast<int>(cells.size())) return {"null", 0};
    const auto& cell = cells[static_cast<size_t>(index)];
    if (!cell.Thing()) return {"null", 0};
    return {cell.Thing()->AuthoredUid(), cell.Quantity()};
}

int SelectedCellIndex(const Backpack::CellContainer& inventory) {
    const auto& cells = inventory.Container().Cells;
    for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i].Selected) return static_cast<int>(i);
    // No cell has index -1, so the value cannot be confused with a selected first cell, which is
    // 0.
    return -1;
}

std::optional<std::string> FindWidget(const Platform::ComponentRegistry& registry, const Platform::UiRoot* root,
                                      const std::string& view, const std::string& field, int index,
                                      std::shared_ptr<Platform::GameObject>& out) {
    using Platform::Component;
    using Platform::GameObject;
    const Platform::ComponentType* type = registry.Find(view);
    if (!type) return "no view type '" + view + "'";
    auto ref = type->references.find(field);
    if (ref == type->references.end()) return "'" + view + "' has no widget field '" + field + "'";
    if (!root) return std::string("no user interface is loaded");
    Component* comp = nullptr;
    // The first active object carrying the view wins. Once comp is set the callback does nothing
    // more, and an inactive object is passed over even when it has the component.
    root->gameObject().Visit([&](const GameObject& g) {
        if (comp || !g.ActiveInHierarchy()) return false;
        if (Component* found = type->find(const_cast<GameObject&>(g))) comp = found;
        return comp == nullptr;
    });
    if (!comp) return "view '" + view + "' is not shown";
    auto objects = ref->second(*comp);
    // A widget written without brackets arrives as -1 and reads as element 0, so "_nums" and
    // "_nums[0]" name the same object.
    if (index < 0) index = 0;
    if (index >= static_cast<int>(objects.size()))
        return "'" + view + "." + field + "' has no element " + std::to_string(index);
    // An element may be a reference that points at nothing, so it is locked and tested before
    // success is reported.
    out = objects[static_cast<size_t>(index)].Lock();
    if (!out) return "'" + view + "." + field + "' names no widget";
    return std::nullopt;
}

std::optional<std::string> WidgetText(const Platform::ComponentRegistry& registry, const Platform::UiRoot* root,
                                      const std::string& view, const std::string& field, int index, std::string& text) {
    std::shared_ptr<Platform::GameObject> obj;
    if (auto problem = FindWidget(registry, root, view, field, index, obj)) return problem;
    auto label = obj->GetComponentInChildren<Platform::UiLabel>(true).Lock();
    if (!label) return "widget '" + obj->Path() + "' has no label";
    text = label->Text();
    return std::nullopt;
}

std::string WindowName(const Kestrel::Gui::IUx& controller) {
    std::string name = Platform::Demangle(typeid(controller).name());
    // rfind with position 0 is a prefix test, and 9 is the length of "Vaultry::". Names from other
    // namespaces keep their first part, so "Other::Menu" becomes "Other.Menu".
    if (name.rfind("Vaultry::", 0) == 0) name = name.substr(9);
    for (size_t p; (p = name.find("::")) != std::string::npos;) name.replace(p, 2, ".");
    return name;
}

} // namespace Vaultry::App
