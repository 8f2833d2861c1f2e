#include "shell/menu/Menu.h"
#include <algorithm>
#include "platform/serial/Registry.h"
#include "platform/ui/UiRoot.h"

namespace Vaultry::Ui {

bool Menu::Is4x3(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    float ratio = static_cast<float>(std::max(width, height)) / static_cast<float>(std::min(width, height));
    return ratio >= 1.3333334f && ratio < 1.5625f;
}

void Menu::Listen(std::function<void()> onPlay, std::function<void()> onLevels, std::function<void()> onSettings) {
    if (auto b = _play.Lock()) b->SetOnClick(std::move(onPlay));
    if (auto b = _settings.Lock()) b->SetOnClick(std::move(onSettings));
    if (auto b = _levels.Lock()) b->SetOnClick(std::move(onLevels));
    SetBackTo4x3();
}

void Menu::Unlisten() {
    for (auto* h : {&_play, &_levels, &_settings})
        if (auto b = h->Lock()) b->ClearOnClick();
}

void Menu::SetBackTo4x3() {
    if (_move3x4) return;
    auto root = gameObject().GetComponentInParent<Platform::UiRoot>();
    if (!root || !Is4x3(root->ScreenWidth(), root->ScreenHeight())) return;
    if (auto bg = _background.Lock()) bg->gameObject().SetLocalScale({1, 0.8f, 1});
    if (auto logo = _logo.Lock()) {
        auto& g = logo->gameObject();
        g.SetLocalPosition(g.LocalPosition() - Platform::Vec3{0, 60, 0});
    }
    _move3x4 = true;
}

} // namespace Vaultry::Ui

namespace Vaultry::Ux {

Menu::Menu(std::shared_ptr<Ui::Menu> view) : UxManager(Platform::Handle<Kestrel::Gui::IUi>(view)), _menuView(view) {}

void Menu::Listen() {
    if (auto v = _menuView.Lock()) v->Listen(nullptr, nullptr, nullptr);
}

} // namespace Vaultry::Ux

namespace Vaultry {
void RegisterMenuComponents(Platform::ComponentRegistry& reg) {
    reg.Register<Ui::Menu>("Ui.Menu")
        .Field("_play", &Ui::Menu::_play)
        .Field("_levels", &Ui::Menu::_levels)
        .Field("_settings", &Ui::Menu::_settings)
        .Field("_logo", &Ui::Menu::_logo)
        .Field("_background", &Ui::Menu::_background);
}
} // namespace Vaultry
