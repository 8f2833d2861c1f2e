/*
 * Connects the two buttons of the level-end window to signals that open other windows. The
 * controller builds both signals up front in its Transitions and hands the view callbacks that
 * fire them, so the view knows nothing about navigation.
 */
#include "shell/levelend/LevelEnd.h"
#include <stdexcept>
#include "locks/widgets/Button.h"
#include "platform/serial/Registry.h"
#include "rooms/screen/Game.h"
#include "shell/gui/WindowManager.h"
#include "shell/menu/Menu.h"
#include "shell/screens/Callbacks.h"

namespace Vaultry::Ui {

void LevelEnd::Listen(std::function<void()> onContinue, std::function<void()> onMenu) {
    // A button missing from the view is skipped, and the other one still works.
    if (auto b = _continue.Lock()) b->Listen(std::move(onContinue));
    if (auto b = _menu.Lock()) b->Listen(std::move(onMenu));
}

void LevelEnd::Unlisten() {
    if (auto b = _continue.Lock()) b->Unlisten();
    if (auto b = _menu.Lock()) b->Unlisten();
}

void LevelEnd::RegisterType(Platform::ComponentRegistry& reg) {
    reg.Register<LevelEnd>("Ui.LevelEnd")
        .Base<Kestrel::Gui::Prefab>(reg)
        .Field("_continue", &LevelEnd::_continue)
        .Field("_menu", &LevelEnd::_menu);
}

} // namespace Vaultry::Ui

namespace Vaultry::Ux {

LevelEnd::Transitions::Transitions(const std::shared_ptr<Kestrel::Gui::WindowManager>& windows)
    : Menu(windows->Window<Ux::Menu>()), Game(windows->Window<Ux::Game>()) {}

LevelEnd::LevelEnd(std::shared_ptr<Ui::LevelEnd> view, std::shared_ptr<Transitions> transitions)
    : UxManager(Platform::Handle<Kestrel::Gui::IUi>(view)), _levelEndView(view), _transitions(std::move(transitions)) {
    // The test reads the member _transitions because the parameter of that name was moved from
    // above; view was copied, so it can still be tested itself.
    if (!view || !_transitions) throw std::invalid_argument("Ux.LevelEnd needs its view and transitions");
}

void LevelEnd::Listen() {
    // The continue callback captures this, so the controller must live for as long as the buttons
    // can call it.
    _levelEndView->Listen([this] { OnContinue(); }, Helpers::Fire(_transitions->Menu));
}

void LevelEnd::OnContinue() { _transitions->Game->Fire(); }

} // namespace Vaultry::Ux
