#pragma once
#include <functional>
#include <vector>
#include "locks/barley/BarleyBoard.h"
#include "locks/barley/ButtonBarleyBreak.h"
#include "locks/puzzles/PuzzleView.h"

namespace Vaultry::Ui {

// The sliding-tile lock's window: fifteen numbered tiles and a gap on a 4 x 4 board. Tapping a tile
// next to the gap slides it there in half a second.
//
// View file: {"type": "Ui.BarleyBreakLock", "_cells": ["Board/Tile1", ... 16 tiles, the gap last],
//             "_background": "Veil", "_back": ..., "_glow": ..., "_paper": "Sounds/Slide",
//             "_win": "Sounds/Win"}
class BarleyBreakLock : public PuzzleView {
public:
    // Binds tile i to onCells with i (its tile number) and the background to onBack.
    void Listen(std::function<void(int)> onCells, std::function<void()> onBack);
    void Unlisten() override;

    // Every tile to its square: locations[p] is the tile on square p.
    void SetPositonCells(const Gameplay::BarleyBoard::Layout& locations);
    void PlayWinSound();
    void PlayPaperSound();
    // A tile is sliding: taps wait for it.
    bool Moving() const;

    // "Ui.BarleyBreakLock".
    static void RegisterType(Platform::ComponentRegistry& registry);

    std::vector<Platform::Handle<Components::ButtonBarleyBreak>> _cells; // by tile number; 15 is the gap
    Platform::Handle<Common::QuestSound> _paper, _win;
};

} // namespace Vaultry::Ui
