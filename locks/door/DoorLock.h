#pragma once
#include <functional>
#include <string>
#include <vector>
#include "locks/door/Pin.h"
#include "locks/puzzles/PuzzleView.h"

namespace Vaultry::Ui {

// The door lock's window: a lock cylinder with a row of pins, each at one of three heights marked
// 2, 1 and 0 beside the row. A tap slides a pin one step down (from the bottom back to the top) in
// half a second; taps on any pin meanwhile are ignored. After each move the heights, left to right,
// form the code the controller checks.
//
// View file: {"type": "Ui.DoorLock", "_pins": ["Cylinder/Pin0", ...], "_background": "Veil",
//             "_back": ..., "_glow": ..., "_move": "Sounds/Pin"}
class DoorLock : public PuzzleView {
public:
    void Listen(std::function<void(int)> onPin, std::function<void()> onBack, std::function<void(std::string)> onCheck);
    void Unlisten() override;

    void MovePin(int index);
    // A pin has arrived: rebuild Queue, hand it to onCheck, ready again.
    void SetReady();
    void SetQueue();
    // Every pin back to the top at once.
    void ResetPins();
    void PlayWinSound();

    // "Ui.DoorLock".
    static void RegisterType(Platform::ComponentRegistry& registry);

    std::vector<Platform::Handle<Components::Pin>> _pins;
    Platform::Handle<Common::QuestSound> _move, _win;
    std::function<void(std::string)> _onCheck;
    bool _ready = true;
    bool _solved = false;
    std::string Queue;
};

} // namespace Vaultry::Ui
