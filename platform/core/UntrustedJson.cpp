/*
 * Checks a text's length, then its bracket depth, and parses it only after both pass; a refusal
 * comes back as an empty optional, with the reason in *error if the caller gave one.
 */
#include "platform/core/UntrustedJson.h"

namespace Platform {

std::optional<nlohmann::json> ParseUntrustedJson(const std::string& text, std::string* error,
                                                 UntrustedJsonLimits limits) {
    auto fail = [&](std::string why) -> std::optional<nlohmann::json> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (text.size() > limits.maxBytes) return fail("longer than " + std::to_string(limits.maxBytes) + " bytes");
    // Nesting is measured before parsing, so a deep document costs no recursion anywhere.
    int depth = 0;
    // Brackets inside strings don't count, so quotes and backslashes are tracked: in "a\"[" the
    // escaped quote leaves the string open and the [ is ignored.
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limits.maxDepth) return fail("nested deeper than " + std::to_string(limits.maxDepth) + " levels");
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    // The false turns exceptions off, so bad input comes back as a discarded value.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return fail("not valid JSON (or not UTF-8)");
    return j;
}

} // namespace Platform
