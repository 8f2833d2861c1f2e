/*
 * Thin wrappers that keep the nlohmann parser and writer templates compiled in this one source.
 * Ordered variants preserve the key order of the text, which the plain type does not.
 */
#include "platform/core/JsonText.h"
#include <istream>
#include <nlohmann/json.hpp>

namespace Platform {

nlohmann::json ParseJson(std::string_view text) { return nlohmann::json::parse(text); }
nlohmann::json ParseJson(std::istream& in) { return nlohmann::json::parse(in); }
// The null argument means no parser callback; false turns exceptions off, so bad text yields a
// discarded value.
nlohmann::json TryParseJson(std::string_view text) { return nlohmann::json::parse(text, nullptr, false); }
nlohmann::json TryParseJson(std::istream& in) { return nlohmann::json::parse(in, nullptr, false); }
nlohmann::ordered_json ParseOrderedJson(std::string_view text) { return nlohmann::ordered_json::parse(text); }
std::string JsonText(const nlohmann::json& j, int indent) { return j.dump(indent); }
std::string JsonText(const nlohmann::ordered_json& j, int indent) { return j.dump(indent); }

template <class J>
J ParseJsonAs(std::string_view text) {
    return J::parse(text);
}
// The template body is visible only here, so each supported type must be instantiated explicitly
// or its callers fail to link.
template nlohmann::json ParseJsonAs<nlohmann::json>(std::string_view);
template nlohmann::ordered_json ParseJsonAs<nlohmann::ordered_json>(std::string_view);

} // namespace Platform
