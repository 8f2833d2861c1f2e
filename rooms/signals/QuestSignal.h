#pragma once
#include <string>

namespace Vaultry::Gameplay {
class IPuzzle;
}

namespace Vaultry::Signals {

// Marker shared by every quest signal.
struct IQuestSignal {};

// The quest signals of the game, declared on the container's signal bus by the composition root.
struct QuestSignal {
    // A level was loaded and started; parameterless.
    struct LevelStart : IQuestSignal {};
    // The current level ends (fired before its room is destroyed, and on every load); parameterless.
    struct LevelEnd : IQuestSignal {};

    // A lock window opened and asks the room for its trigger; every LockTrigger of the loaded room
    // listens. The puzzle is only valid while the signal is delivered.
    struct GetLock : IQuestSignal {
        Gameplay::IPuzzle* Puzzle = nullptr;
    };
    // The signal-fed keypad opened unsolved and asks for its password; LockName is "CodeOther".
    struct LockInitialization : IQuestSignal {
        std::string LockName;
    };
    // A password for the signal-fed keypad.
    struct SetPassword : IQuestSignal {
        std::string Password;
    };
    // The signal-fed keypad was solved; LockName is "CodeOther".
    struct OpenLock : IQuestSignal {
        std::string LockName;
    };
};

} // namespace Vaultry::Signals
