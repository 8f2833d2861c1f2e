#pragma once
#include <optional>
#include <string>
#include <nlohmann/json.hpp>

namespace Platform {

// JSON from outside (the network, files others can write): refused with a reason, never thrown,
// when it is not UTF-8 JSON, is longer than maxBytes, or nests deeper than maxDepth.
struct UntrustedJsonLimits {
    size_t maxBytes = 4 * 1024 * 1024;
    int maxDepth = 32;
};
std::optional<nlohmann::json> ParseUntrustedJson(const std::string& text, std::string* error = nullptr,
                                                 UntrustedJsonLimits limits = {});

} // namespace Platform
