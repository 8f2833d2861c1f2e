#pragma once
#include <string>

namespace Analytics {
class Node;
}

namespace Vaultry::Gameplay {

// The wrong-answer report every lock sends: "GAME.level.error.action" with
// {"Level_number": {<level>: {<last step>: {<error key>: <error value>}}}}, the level and the last
// step ("000" before any) from the level's analytics context.
//
// A lock kind calls Send with its own key and value: ("Input_password", "Error") for the digit
// locks, ("Compass_input_password", "Error"), ("DoorLock_input_password", "Error"),
// ("RingLock_input_password", "Error"), ("WiresLock_input_password", "Error_color").
struct WrongAnswer {
    static Analytics::Node Payload(const std::string& level, const std::string& step, const std::string& key,
                                   const std::string& value);
    // The engine-log form, built by concatenation: a blank after the innermost colon.
    static std::string LogLine(const std::string& level, const std::string& step, const std::string& key,
                               const std::string& value);

    // Writes "passwordFalse" to the engine log when asked (every lock but the keypad), then the log
    // line, then sends the event.
    static void Send(const std::string& key, const std::string& value, bool logPasswordFalse);
};

} // namespace Vaultry::Gameplay
