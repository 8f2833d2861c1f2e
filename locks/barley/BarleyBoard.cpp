#include "locks/barley/BarleyBoard.h"
#include <cstddef>
#include <utility>

namespace Vaultry::Gameplay {

int BarleyBoard::SquareOf(int tile) const {
    for (int p = 0; p < 16; ++p)
        if (_locations[static_cast<size_t>(p)] == tile) return p;
    return -1;
}

int BarleyBoard::findEmptyCell(int tile) const {
    const int s = SquareOf(tile);
    if (s < 0) return -1;
    const int col = s % Size, row = s / Size;
    const int candidates[4] = {col > 0 ? s - 1 : -1, col < Size - 1 ? s + 1 : -1, row > 0 ? s - Size : -1,
                               row < Size - 1 ? s + Size : -1};
    for (int c : candidates)
        if (c >= 0 && _locations[static_cast<size_t>(c)] == Gap) return c;
    return -1;
}

bool BarleyBoard::Move(int tile) {
    const int to = findEmptyCell(tile);
    if (to < 0) return false;
    const int from = SquareOf(tile);
    std::swap(_locations[static_cast<size_t>(from)], _locations[static_cast<size_t>(to)]);
    return true;
}

bool BarleyBoard::Solved() const {
    for (int p = 0; p < 16; ++p)
        if (_locations[static_cast<size_t>(p)] != p) return false;
    return true;
}

} // namespace Vaultry::Gameplay
