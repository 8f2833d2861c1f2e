#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Platform {
class ComponentRegistry;
class GameObject;
class UiRoot;
} // namespace Platform
namespace Kestrel::Gui {
class IUx;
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

// The object that a widget field of a shown view names ("Ui.CodeLock", "_nums", 3; index -1 for a
// single widget), or why there is none.
std::optional<std::string> FindWidget(const Platform::ComponentRegistry& registry, const Platform::UiRoot* root,
                                      const std::string& view, const std::string& field, int index,
                                      std::shared_ptr<Platform::GameObject>& out);
// The text of the label on or under such a widget.
std::optional<std::string> WidgetText(const Platform::ComponentRegistry& registry, const Platform::UiRoot* root,
                                      const std::string& view, const std::string& field, int index, std::string& text);
// A controller's name as scripts write it: "Vaultry::Ux::Menu" -> "Ux.Menu".
std::string WindowName(const Kestrel::Gui::IUx& controller);

} // namespace Vaultry::App
