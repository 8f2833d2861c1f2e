#pragma once
#include <functional>
#include "locks/puzzles/PuzzleView.h"
#include "locks/wires/WiresBoard.h"

namespace Vaultry::Ui {

// The wires lock's window: four loose wires (red, blue, green, yellow) and four sockets in another
// order. Tap a wire to pick it up, then the socket of its colour. Every plug and socket also
// carries a shape (red circle, blue square, green triangle, yellow star), so the lock can be solved
// by shape alone.
//
// View file: {"type": "Ui.WiresLock", "_redHole": ..., "_redWire": ..., "_redWireOn": ...,
//             "_redWireSelect": ..., (and blue, green, yellow), "_background": "Veil", "_back": ...,
//             "_glow": ..., "_wiresOn": "Sounds/Plug", "_win": "Sounds/Win"}
class WiresLock : public PuzzleView {
public:
    using WireColor = Gameplay::WireColor;

    void Listen(std::function<void(WireColor)> onHole, std::function<void(WireColor)> onWire,
                std::function<void()> onBack);
    void Unlisten() override;

    // Shows that colour's highlight only, and names the colour in the engine log. None: nothing.
    void SelectWire(WireColor color);
    // The colour's loose wire gives way to its connected image; its highlight goes. None: nothing.
    void EnableWire(WireColor color);
    // Every loose wire back, every connected image gone; highlights stay as they are.
    void ResetWires();
    // Hides every highlight.
    void ClearSelection();
    void PlayWiresSound();
    void PlayWinSound();

    // "Ui.WiresLock".
    static void RegisterType(Platform::ComponentRegistry& registry);

    Platform::Handle<Widgets::Button> _redHole, _blueHole, _greenHole, _yellowHole;
    Platform::Handle<Widgets::Button> _redWire, _blueWire, _greenWire, _yellowWire;
    Platform::Handle<Platform::GameObject> _redWireOn, _blueWireOn, _greenWireOn, _yellowWireOn;
    Platform::Handle<Platform::GameObject> _redWireSelect, _blueWireSelect, _greenWireSelect, _yellowWireSelect;
    Platform::Handle<Common::QuestSound> _wiresOn, _win;

private:
    struct Parts {
        Platform::Handle<Widgets::Button>* hole;
        Platform::Handle<Widgets::Button>* wire;
        Platform::Handle<Platform::GameObject>* on;
        Platform::Handle<Platform::GameObject>* select;
    };
    Parts Of(WireColor color);
};

} // namespace Vaultry::Ui
