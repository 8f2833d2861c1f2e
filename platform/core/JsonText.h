#pragma once
#include <iosfwd>
#include <string>
#include <string_view>
#include <nlohmann/json_fwd.hpp>

namespace Platform {

// JSON text read and written in one place: the library's parser and writer are templates that
// every source calling them compiles again (seconds each at -O2), so the game's code calls these.
// ParseJson throws nlohmann::json::parse_error on malformed text, as nlohmann::json::parse does;
// TryParseJson returns a discarded value (is_discarded()) instead.
nlohmann::json ParseJson(std::string_view text);
nlohmann::json ParseJson(std::istream& in);
nlohmann::json TryParseJson(std::string_view text);
nlohmann::json TryParseJson(std::istream& in);
nlohmann::ordered_json ParseOrderedJson(std::string_view text);
// The text of j: on one line, or indented by `indent` spaces a level.
std::string JsonText(const nlohmann::json& j, int indent = -1);
std::string JsonText(const nlohmann::ordered_json& j, int indent = -1);
// ParseJson for either JSON type (J: nlohmann::json or nlohmann::ordered_json), for templates that
// name the type through a parameter of theirs.
template <class J>
J ParseJsonAs(std::string_view text);

} // namespace Platform
