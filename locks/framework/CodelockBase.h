#pragma once
#include <functional>
#include <string>
#include "shell/gui/Prefab.h"

namespace Vaultry::Ui {

// The view base of the digit-pad locks: the keypad window (Ui::CodeLock) and the lock built into a
// room (Components::CurbstoneLock). Its controller supplies the callbacks and drives the display.
class CodelockBase : public Kestrel::Gui::Prefab {
public:
    // Binds the digit keys (each calls onNum with its digit's text), the reset key and the back
    // control, replacing whatever they had.
    virtual void Listen(std::function<void(const std::string&)> onNum, std::function<void()> onReset,
                        std::function<void()> onBack) = 0;
    // Clears the display.
    virtual void Reset() = 0;
    // Shows a text on the display: the digits entered so far, or a status word.
    virtual void SetQueue(const std::string& text) = 0;
    // 0 key click, 1 error, 2 success; other numbers play nothing.
    virtual void PlaySound(int number) = 0;

    static constexpr int ClickSound = 0;
    static constexpr int ErrorSound = 1;
    static constexpr int SuccessSound = 2;
};

} // namespace Vaultry::Ui
