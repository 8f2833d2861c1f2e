#pragma once
#include <functional>
#include <memory>
#include "platform/scene/Handle.h"
#include "shell/gui/OpenSignal.h"
#include "shell/gui/Prefab.h"
#include "shell/gui/UxManager.h"

namespace Platform {
class ComponentRegistry;
}
namespace Kestrel::Gui {
class WindowManager;
}
namespace Vaultry::Widgets {
class Button;
}
namespace Vaultry::Ux {
class Game;
class Menu;
} // namespace Vaultry::Ux

namespace Vaultry::Ui {

// The level-end window: "continue" and "menu".
class LevelEnd : public Kestrel::Gui::Prefab {
public:
    void Listen(std::function<void()> onContinue, std::function<void()> onMenu);
    void Unlisten() override;

    // "Ui.LevelEnd": "_continue", "_menu".
    static void RegisterType(Platform::ComponentRegistry& registry);

    Platform::Handle<Widgets::Button> _continue, _menu;
};

} // namespace Vaultry::Ui

namespace Vaultry::Ux {

// Registered like every window; the game's screen flow does not open it.
class LevelEnd : public Kestrel::Gui::UxManager {
public:
    struct Transitions {
        explicit Transitions(const std::shared_ptr<Kestrel::Gui::WindowManager>& windows);
        std::shared_ptr<Kestrel::Gui::OpenSignal<Ux::Menu>> Menu;
        std::shared_ptr<Kestrel::Gui::OpenSignal<Ux::Game>> Game;
    };

    LevelEnd(std::shared_ptr<Ui::LevelEnd> view, std::shared_ptr<Transitions> transitions);

    void Listen() override;
    // Plays on: opens the game screen, which keeps a room that is still loaded and otherwise loads
    // the current level.
    void OnContinue();

private:
    Platform::Handle<Ui::LevelEnd> _levelEndView;
    std::shared_ptr<Transitions> _transitions;
};

} // namespace Vaultry::Ux
