#pragma once

namespace Analytics {

// Event names. Every level report goes under ErrorAction and the group report under GroupAdv;
// the other three are declared only.
struct AnalyticsEvents {
    static constexpr const char* StartLevel = "GAME.level.start";
    static constexpr const char* CompleteLevel = "GAME.level.complete";
    static constexpr const char* Action = "GAME.level.action";
    static constexpr const char* ErrorAction = "GAME.level.error.action";
    static constexpr const char* GroupAdv = "GAME.adv";
};

} // namespace Analytics
