#pragma once
#include <string>
#include "locks/widgets/Button.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiLabel.h"

namespace Platform {
class ComponentRegistry;
}

namespace Vaultry::Widgets {

// One level of the level list: its number, and a lock shown over it while the level is not reached.
class LevelButton : public Button {
public:
    // The label reads the number with three digits up to 99 ("001", "030"); the lock is shown exactly
    // when the level is not enabled, and a locked button takes no taps.
    void Set(int number, bool isEnabled);
    // An enabled button runs its callback; a locked one ignores the press.
    void Click() override;
    bool IsEnabled() const { return _isEnabled; }
    // Marks a level already finished (one before the level reached); optional in the view.
    void SetFinished(bool finished);
    bool IsFinished() const { return _isFinished; }

    // "0" then the number with two digits below 10, else in plain decimal: 1 -> "001", 10 -> "010".
    static std::string LabelFor(int number);

    // "LevelButton": takes "Widgets.Button" first.
    static void RegisterType(Platform::ComponentRegistry& registry);

    Platform::Handle<Platform::UiLabel> _label;
    Platform::Handle<Platform::GameObject> _disabled;
    Platform::Handle<Platform::GameObject> _finished;
    bool _isEnabled = false;
    bool _isFinished = false;
};

} // namespace Vaultry::Widgets
