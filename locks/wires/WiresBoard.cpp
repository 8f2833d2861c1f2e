/*
 * Keeps the wires lock's selection and its count of connections: Select sets a colour, a matching
 * Connect spends it, and the fourth match closes the board to both.
 */
#include "locks/wires/WiresBoard.h"
#include <stdexcept>

namespace Vaultry::Gameplay {

WireColor CheckedColor(WireColor color) {
    const int c = static_cast<int>(color);
    if (c < 0 || c > 4) throw std::out_of_range("color: " + std::to_string(c) + " is not a wire colour (0 to 4)");
    return color;
}

const char* WireColorName(WireColor color) {
    switch (CheckedColor(color)) {
    case WireColor::Red: return "Red";
    case WireColor::Blue: return "Blue";
    case WireColor::Green: return "green";
    case WireColor::Yellow: return "Yellow";
    case WireColor::None: break;
    }
    return "None";
}

bool WiresBoard::Select(WireColor color) {
    CheckedColor(color);
    if (Open()) return false;
    _selected = color;
    return true;
}

WiresBoard::Hole WiresBoard::Connect(WireColor hole) {
    CheckedColor(hole);
    if (Open()) return Hole::Ignored;
    // None is tested apart, since with nothing selected it would equal the selection and count as
    // a connection.
    if (hole == WireColor::None || hole != _selected) return Hole::Wrong;
    _selected = WireColor::None; // the wire is in: nothing is held any more
    ++_wires;
    // Open is read after the increment, so going from 3 to 4 gives Opened.
    return Open() ? Hole::Opened : Hole::Connected;
}

} // namespace Vaultry::Gameplay
