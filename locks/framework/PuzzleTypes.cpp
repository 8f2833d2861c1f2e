/*
 * Turns lock kinds and dialog values into text by using the enum value as an index into a fixed
 * name list. Both NameOf overloads share one bounds-checked lookup.
 */
#include "locks/framework/PuzzleTypes.h"

namespace Vaultry::Gameplay {

const std::vector<std::string>& PuzzleTypeNames() {
    // The order must follow the enum's numbers: value 3 picks the fourth entry,
    // "RingLockController". A misspelt or misplaced name would stop triggers from pairing with
    // their controller.
    static const std::vector<std::string> names = {
        "CodeLockController",   "CompassLockController",   "WiresLockController",      "RingLockController",
        "DoorLockController",   "CurbstoneLockController", "BarleyBreakLockController"};
    return names;
}

const std::vector<std::string>& DialogNames() {
    static const std::vector<std::string> names = {"Codelock",      "CodelockOther",   "CompassLock",
                                                   "WiresLock",     "RingLock",        "DoorLock",
                                                   "CurbstoneLock", "BarleyBreakLock", "Menu"};
    return names;
}

namespace {
std::string Name(const std::vector<std::string>& names, int value) {
    // With nine dialog names, 8 gives "Menu", while 9 and -1 come back as "9" and "-1".
    if (value >= 0 && value < static_cast<int>(names.size())) return names[static_cast<size_t>(value)];
    return std::to_string(value);
}
} // namespace

std::string NameOf(PuzzleTypes type) { return Name(PuzzleTypeNames(), static_cast<int>(type)); }
std::string NameOf(Dialogs dialog) { return Name(DialogNames(), static_cast<int>(dialog)); }

} // namespace Vaultry::Gameplay
