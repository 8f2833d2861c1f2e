#pragma once
#include <memory>
#include <optional>
#include <string>
#include "locks/framework/PuzzleController.h"

namespace Vaultry::Ui {
class CodelockBase;
}

namespace Vaultry::Ux {

// The keypad pop-up fed by signals instead of a trigger: when it opens unsolved it fires
// QuestSignal::LockInitialization("CodeOther"), takes its password from QuestSignal::SetPassword
// and, once the right code is typed, fires QuestSignal::OpenLock("CodeOther"). It sends no
// wrong-answer report. Digits typed before any password has arrived are ignored.
class CodeLockControllerOther : public PuzzleController {
public:
    static constexpr const char* LockName = "CodeOther";

    CodeLockControllerOther(std::shared_ptr<Ui::CodelockBase> view, Platform::SignalBus& signals);
    ~CodeLockControllerOther() override;

    void Listen() override;
    void ResetPuzzle() override;
    // Never asked for: being handed a trigger is an error.
    void SetLock(const Platform::Handle<Components::LockTrigger>& trigger) override;

    void SetPassword(const std::string& password);
    void AddDigit(const std::string& digit);
    void ResetCode();

    bool Solved() const { return _solved; }
    const std::string& CurrentCode() const { return _currentCode; }

private:
    Platform::Handle<Ui::CodelockBase> _codeView;
    std::optional<std::string> _code;
    bool _solved = false;
    std::string _currentCode;
    Platform::Connection _setPass, _levelStart;
};

} // namespace Vaultry::Ux
