/*
 * Measures how deeply a parsed JSON document nests and throws when it exceeds the limit. The walk
 * keeps its own stack on the heap, so a very deep document cannot exhaust the call stack while
 * being measured.
 */
#include "platform/core/JsonDepth.h"
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Platform {

int JsonDepth(const nlohmann::json& doc) {
    int deepest = 0;
    std::vector<std::pair<const nlohmann::json*, int>> pending{{&doc, 0}};
    while (!pending.empty()) {
        auto [j, depth] = pending.back();
        pending.pop_back();
        if (!j->is_structured()) continue;
        // For {"a":[1]} the object enters at 0 and gives 1, then the array enters at 1 and gives
        // 2.
        deepest = std::max(deepest, depth + 1);
        for (const auto& child : *j)
            if (child.is_structured()) pending.emplace_back(&child, depth + 1);
    }
    return deepest;
}

void CheckJsonDepth(const nlohmann::json& doc, const std::string& file) {
    int depth = JsonDepth(doc);
    if (depth > kMaxJsonDepth)
        throw std::runtime_error(file + ": nested " + std::to_string(depth) + " levels deep; at most " +
                                 std::to_string(kMaxJsonDepth) + " are allowed");
}

} // namespace Platform
