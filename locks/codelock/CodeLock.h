#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "locks/framework/CodelockBase.h"
#include "platform/core/Math.h"
#include "platform/scene/Handle.h"

namespace Platform {
class ComponentRegistry;
class GameObject;
class Input;
class UiLabel;
} // namespace Platform
namespace Common {
class QuestSound;
}
namespace Kestrel::Localization {
class ILocalization;
}
namespace Vaultry::Widgets {
class Button;
}

namespace Vaultry::Ui {

// The keypad window shared by both keypad controllers: ten digit keys, a reset key, a back control
// (and the backdrop around the keypad, which closes it too) and a small display. The display shows digits in its normal colour, "Error" in red and
// "Unlocked" in green with a short highlight around it. While bound, the keyboard works too:
// digits type, Backspace resets (Esc, the back key, closes every window anyway).
//
// View file: {"type": "Ui.CodeLock", "_back": "Back", "_backdrop": "Veil", "_reset": "Keys/Reset", "_nums": ["Keys/0", ...],
//             "_screen": "Display/Text", "_click": "Sounds/Click", "_error": ..., "_ok": ...,
//             "_highlight": "Display/Glow"}
class CodeLock : public CodelockBase {
public:
    static constexpr float HighlightSeconds = 0.8f;

    void Listen(std::function<void(const std::string&)> onNum, std::function<void()> onReset,
                std::function<void()> onBack) override;
    void Unlisten() override;
    void Reset() override;
    void SetQueue(const std::string& text) override;
    void PlaySound(int number) override;

    // The keyboard and the text table, when the container has them.
    void Inject(Platform::Container& container) override;
    void Update() override;

    bool Listening() const { return static_cast<bool>(_onNum); }
    const std::string& Display() const;

    // "Ui.CodeLock": the fields above, the colours "_textColor", "_errorColor", "_solvedColor".
    static void RegisterType(Platform::ComponentRegistry& registry);

    Platform::Handle<Widgets::Button> _back, _backdrop, _reset;
    std::vector<Platform::Handle<Widgets::Button>> _nums;
    Platform::Handle<Platform::UiLabel> _screen;
    Platform::Handle<Common::QuestSound> _click, _error, _ok;
    Platform::Handle<Platform::GameObject> _highlight;
    Platform::Color _textColor{0.62f, 0.88f, 0.75f, 1}, _errorColor{1.0f, 0.42f, 0.35f, 1},
        _solvedColor{0.6f, 1.0f, 0.55f, 1};

private:
    std::function<void(const std::string&)> _onNum;
    std::function<void()> _onReset;
    std::string Shown(const std::string& text) const;

    std::shared_ptr<Platform::Input> _input;
    std::shared_ptr<Kestrel::Localization::ILocalization> _texts;
    float _highlightLeft = 0;
    float _digitSize = -1; // the display's font size as the view sets it
};

} // namespace Vaultry::Ui
