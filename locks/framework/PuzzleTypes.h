#pragma once
#include <optional>
#include <string>
#include <vector>

namespace Vaultry::Gameplay {

// The kind of a lock trigger. Each value's name is exactly the class name of the puzzle controller
// it pairs with; pairing compares these names as strings (IPuzzle::ClassName()).
//
// A new lock kind whose value is listed here needs nothing more on the trigger's side: its
// controller's class name must be the value's name.
enum class PuzzleTypes {
    CodeLockController = 0,
    CompassLockController = 1,
    WiresLockController = 2,
    RingLockController = 3,
    DoorLockController = 4,
    CurbstoneLockController = 5,
    BarleyBreakLockController = 6,
};

// Which window a room object's DialogOpener opens. Stored as a plain int on the opener, since a
// value outside the enumeration is an error raised when the opener fires, not when it loads.
enum class Dialogs {
    Codelock = 0,
    CodelockOther = 1,
    CompassLock = 2,
    WiresLock = 3,
    RingLock = 4,
    DoorLock = 5,
    CurbstoneLock = 6,
    BarleyBreakLock = 7,
    Menu = 8,
};

// The names in value order, as room files write them.
const std::vector<std::string>& PuzzleTypeNames();
const std::vector<std::string>& DialogNames();

// "CodeLockController" for PuzzleTypes::CodeLockController; the number as text outside the range.
std::string NameOf(PuzzleTypes type);
std::string NameOf(Dialogs dialog);

} // namespace Vaultry::Gameplay
