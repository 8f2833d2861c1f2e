#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace Platform {

// A parsed scene file (a room, a window view): a tree of objects with components.
struct SceneTemplate {
    std::string file;     // for messages
    nlohmann::json doc;   // the root object
};

} // namespace Platform
