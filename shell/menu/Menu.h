#pragma once
#include <functional>
#include <memory>
#include "platform/scene/Handle.h"
#include "platform/ui/Clickable.h"
#include "platform/ui/UiImage.h"
#include "shell/gui/Prefab.h"
#include "shell/gui/UxManager.h"

namespace Platform {
class ComponentRegistry;
}

namespace Vaultry::Ui {

// The main menu's view: three buttons over a background and the logo.
class Menu : public Kestrel::Gui::Prefab {
public:
    void Listen(std::function<void()> onPlay, std::function<void()> onLevels, std::function<void()> onSettings);
    void Unlisten() override;
    // Whether the screen is 4:3 (longer side / shorter side in [4/3, 1.5625)); set by the game.
    static bool Is4x3(int width, int height);

    Platform::Handle<Platform::Clickable> _play, _levels, _settings;
    Platform::Handle<Platform::UiImage> _logo, _background;
    bool _move3x4 = false;

private:
    void SetBackTo4x3();
};

} // namespace Vaultry::Ui

namespace Vaultry::Ux {

// The main menu's controller. The screens its buttons open join as they are built.
class Menu : public Kestrel::Gui::UxManager {
public:
    explicit Menu(std::shared_ptr<Ui::Menu> view);
    void Listen() override;

private:
    Platform::Handle<Ui::Menu> _menuView;
};

} // namespace Vaultry::Ux

namespace Vaultry {
void RegisterMenuComponents(Platform::ComponentRegistry& registry);
}
