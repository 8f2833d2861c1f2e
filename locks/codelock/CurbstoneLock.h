#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "locks/framework/CodelockBase.h"
#include "platform/scene/Handle.h"

namespace Platform {
class ComponentRegistry;
class GameObject;
class Input;
class SignalBus;
} // namespace Platform
namespace Kestrel::Gui {
class NavigationStackNoRoot;
}
namespace Common {
class QuestSound;
}
namespace Vaultry::Ux {
class CurbstoneLockController;
}

namespace Vaultry::Components {

// A digit lock built into the room: room objects send it digits (scene events calling
// CurbstoneLock.SendNumber("4")), its own CurbstoneLockController keeps the most recent ones and
// unlocks the room's CurbstoneLockController trigger when they match. At its start it asks for the
// trigger and resets it, so every new instance of the room starts unsolved.
//
// Beyond the pad's protocol it shows the player what it holds: the optional _marks objects, one
// shown per digit kept, and when solved the optional _ok sound and the optional _highlight object
// shown for a moment. While the room takes input (the game screen on top), the keyboard's digits
// are sent as well and Backspace clears the digits kept.
//
// Room file: {"type": "CurbstoneLock", "_ok": "Sounds/Unlock", "_highlight": "Glow",
//             "_marks": ["Marks/1", "Marks/2", "Marks/3", "Marks/4"]}
class CurbstoneLock : public Ui::CodelockBase {
public:
    static constexpr float HighlightSeconds = 0.8f;

    // Keeps onNum (and onReset for the keyboard); the back control is not used.
    void Listen(std::function<void(const std::string&)> onNum, std::function<void()> onReset,
                std::function<void()> onBack) override;
    void Unlisten() override {}
    void Reset() override { SetQueue(""); }
    // "Unlocked" shows the highlight; other texts show nothing.
    void SetQueue(const std::string& text) override;
    // Only the success sound plays, when one is authored.
    void PlaySound(int number) override;

    // Passes a digit to the controller.
    void SendNumber(const std::string& number);

    // Creates the controller over the container's signals.
    void ConstructController(Platform::SignalBus& signals);
    void Inject(Platform::Container& container) override;
    void Start() override;
    void Update() override;
    std::string TypeLabel() const override { return "CurbstoneLock"; }

    const std::shared_ptr<Ux::CurbstoneLockController>& Controller() const { return _codeLockController; }

    // "CurbstoneLock": "_ok", "_highlight", "_marks"; operation "SendNumber".
    static void RegisterType(Platform::ComponentRegistry& registry);

    Platform::Handle<Common::QuestSound> _ok;
    Platform::Handle<Platform::GameObject> _highlight;
    std::vector<Platform::Handle<Platform::GameObject>> _marks;

private:
    bool RoomTakesInput() const;
    // Shows as many marks as digits are kept.
    void ShowMarks();

    std::function<void(const std::string&)> _onNum;
    std::function<void()> _onReset;
    std::shared_ptr<Ux::CurbstoneLockController> _codeLockController;
    std::shared_ptr<Platform::Input> _input;
    std::weak_ptr<Kestrel::Gui::NavigationStackNoRoot> _stack;
    float _highlightLeft = 0;
};

} // namespace Vaultry::Components
