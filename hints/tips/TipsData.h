#pragma once
#include <string>
#include <vector>

namespace Vaultry::Settings {

// The settings record of the hints: the names of the hint texts, one per level. The pop-up itself
// takes every text from localization ("Hint"/"LevelNN").
struct TipsData {
    std::vector<std::string> Tips;
};

} // namespace Vaultry::Settings
