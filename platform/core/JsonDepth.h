#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace Platform {

// How deep documents read from files may nest (arrays and objects inside each other). Everything
// that walks a document recursively relies on this bound to stay far from the end of the stack.
constexpr int kMaxJsonDepth = 200;

// The nesting depth of a document (a scalar is 0, [] and {} are 1), counted without recursion.
int JsonDepth(const nlohmann::json& doc);

// Throws std::runtime_error "<file>: nested deeper than N levels" past kMaxJsonDepth.
void CheckJsonDepth(const nlohmann::json& doc, const std::string& file);

} // namespace Platform
