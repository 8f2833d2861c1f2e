#pragma once

namespace Vaultry::Signals {

// Marker shared by every quest signal.
struct IQuestSignal {};

// The quest signals of the game, declared on the container's signal bus by the composition root.
// The lock framework adds its own signals here.
struct QuestSignal {
    // A level was loaded and started; parameterless.
    struct LevelStart : IQuestSignal {};
    // The current level ends (fired before its room is destroyed, and on every load); parameterless.
    struct LevelEnd : IQuestSignal {};
};

} // namespace Vaultry::Signals
