#pragma once
#include <string>

namespace Analytics {
class Node;
}

namespace Tessel::Components {

// The failed attempt at a closed door, reported under "GAME.level.error.action" as
// {"Level_number": {<level>: {<last step>: {"open_door": "door_closed"}}}}, the level and the last
// step taken from the level's analytics context.
struct ClosedDoorReport {
    static Analytics::Node Payload(const std::string& levelNumber, const std::string& step);
    // Writes logLine, then the payload as one line of JSON text with logLevelNumber as its level,
    // then sends the report with the context's level number.
    static void Send(const std::string& logLine, const std::string& logLevelNumber);
    // The same, with the context's level number in the log line too.
    static void Send(const std::string& logLine);
};

} // namespace Tessel::Components
