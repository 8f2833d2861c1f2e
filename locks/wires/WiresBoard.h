#pragma once
#include <string>

namespace Vaultry::Gameplay {

// The wires lock's colours, as WiresLock::WireColor.
enum class WireColor { None = 0, Red = 1, Blue = 2, Green = 3, Yellow = 4 };

// The engine-log name of a colour ("Red", "Blue", "green", "Yellow"); a colour outside 0 to 4
// throws std::out_of_range naming "color".
const char* WireColorName(WireColor color);
WireColor CheckedColor(WireColor color);

// The rules of the wires lock: a tapped wire is selected; a tapped hole of the selected colour
// connects it and uses up the selection; any other hole is a wrong answer that changes nothing.
// The fourth connection opens the lock, after which every tap is ignored.
class WiresBoard {
public:
    static constexpr int Wires = 4;

    enum class Hole {
        Ignored,   // the lock is open
        Connected, // a connection, not the last
        Opened,    // the last connection: the lock opens
        Wrong,     // another colour, or none selected
    };

    // False (nothing selected) once the lock is open.
    bool Select(WireColor color);
    Hole Connect(WireColor hole);
    void Reset() { _wires = 0; }

    WireColor Selected() const { return _selected; }
    int Connections() const { return _wires; }
    bool Open() const { return _wires >= Wires; }

private:
    int _wires = 0;
    WireColor _selected = WireColor::None;
};

} // namespace Vaultry::Gameplay
