#pragma once
#include <string>
#include <vector>

namespace Vaultry::Gameplay {

// The door lock's pins: each stands at 1 (top), 0 or -1 (bottom) and a tap moves it one step down,
// from the bottom back to the top. Read left to right, the pins give the code, a pin's digit being
// its position + 1 (2 at the top, 0 at the bottom).
struct PinCode {
    static constexpr float StepHeight = 80;   // local units between two heights
    static constexpr float MoveSeconds = 0.5f;
    static constexpr int Top = 1;

    static int Next(int position) { return position == -1 ? 1 : position - 1; }
    static char Digit(int position) { return static_cast<char>('0' + position + 1); }
    static std::string Code(const std::vector<int>& positions);
};

} // namespace Vaultry::Gameplay
