#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>
#include "app/AssetCheck.h"
#include "app/Options.h"

namespace Vaultry::App {

class RoomBench;

// What the game as a whole must show: how many levels use each lock, effect and mechanism, how
// long the chains are, how varied the backdrops are.
struct ContentTargets {
    int levelsPerLock = 3;     // every lock kind
    int levelsPerEffect = 1;   // every room effect
    int lampLevels = 2;        // dark rooms with the handheld lamp
    int combiningLevels = 5;
    int levelsPerMechanism = 2; // sliders, toggles, counters
    int stepsPerLevel = 3;
    int lateStepsPerLevel = 6;
    int lateFromLevel = 20;
    int backdropSets = 12;
};

// The figures in the order they are printed, with their groups.
struct FigureName {
    const char* group; // "lock", "effect", "mechanism"
    const char* name;  // "keypad", "lamp", "combining"...
};
const std::vector<FigureName>& ContentFigureNames();

// One level as the check reads it from its room file.
struct LevelContent {
    int level = 0;                  // 1-based
    std::string room;               // "rooms/03"
    std::set<std::string> figures;  // the figure names this level counts for
    int steps = 0;                  // AnalyticsStepAction objects
    std::string backdrop;           // "3", or "W3 F3 D3 P4" when the parts come from different sets
};

struct ContentReport {
    std::vector<LevelContent> levels;
    int languages = 0;         // in the Language enumeration
    int languagesComplete = 0; // of those, the ones with a text for every key of the table
    std::vector<std::string> problems;

    // The levels that count for a figure, in order.
    std::vector<int> LevelsWith(const std::string& figure) const;
    int DistinctBackdrops() const;
};

// Loads the settings' rooms in level order with the game's registry and load checks, reads each
// room's locks, effects, mechanisms, steps and backdrop, plays each walkthrough on its own room on
// the simulated clock, checks the layout and the localization table, and compares the totals with
// the targets. Every problem names the level and the object.
ContentReport CheckContent(const Options& options, const RegisterComponents& registerComponents,
                           const InstallLoadChecks& installChecks, const ContentTargets& targets = {});

// The figures as a table: one line per figure with its count and its levels, then one line per level.
std::string FormatContent(const ContentReport& report, const ContentTargets& targets = {});

// The layout rules for the tappable objects of a room (every object with an interactable and a
// collider, active or not): at least 0.8 units both ways, clear of the top buttons (above y 8.0),
// the inventory row (below y -6.6) and the sides (beyond x +-5.4). One message per fault, naming
// the object by its path in the room.
std::vector<std::string> TappableLayoutProblems(const RoomBench& bench);

// Tappable objects whose tap point (their collider's centre, where scripts tap) goes to another
// object in the room's current state. One message per object, naming both.
std::vector<std::string> HiddenTapProblems(const RoomBench& bench);

// --check-content: prints the figures; exit 0, or 2 with the problems on stderr.
int CheckContentCommand(const Options& options);

} // namespace Vaultry::App
