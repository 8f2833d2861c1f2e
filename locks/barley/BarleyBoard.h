#pragma once
#include <array>

namespace Vaultry::Gameplay {

// The sliding-tile board: 4 x 4 squares numbered row by row from the top left, holding tiles 0 to
// 15, tile 15 being the gap. Solved when every square p holds tile p.
class BarleyBoard {
public:
    static constexpr int Size = 4;
    static constexpr int Gap = 15;
    static constexpr float Spacing = 156; // local units between two squares
    static constexpr float MoveSeconds = 0.5f;
    using Layout = std::array<int, 16>;
    // Six moves from home: slide tiles 0, 1 and 2 left, then 3, 7 and 11 up.
    static constexpr Layout START_LOCATIONS = {15, 0, 1, 2, 4, 5, 6, 3, 8, 9, 10, 7, 12, 13, 14, 11};

    BarleyBoard() : _locations(START_LOCATIONS) {}

    // The square tile n stands on.
    int SquareOf(int tile) const;
    // The square next to tile n (left, right, above, below, in this order) that holds the gap, or -1.
    int findEmptyCell(int tile) const;
    // Slides tile n into the gap beside it; false (nothing moves) when there is none.
    bool Move(int tile);
    bool Solved() const;
    void Reset() { _locations = START_LOCATIONS; }

    const Layout& Locations() const { return _locations; }

private:
    Layout _locations;
};

} // namespace Vaultry::Gameplay
