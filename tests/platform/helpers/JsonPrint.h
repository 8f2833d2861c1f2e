#pragma once
// How GoogleTest prints a JSON value in a failed assertion: the same one-line text as the value's
// operator<<, written by Platform::JsonText, so that a batch comparing JSON values does not compile
// the library's writer again (GoogleTest finds PrintTo in the value's namespace).
#include <ostream>
#include <nlohmann/json_fwd.hpp>
#include "platform/core/JsonText.h"

namespace nlohmann {

inline void PrintTo(const json& j, std::ostream* os) { *os << Platform::JsonText(j); }
inline void PrintTo(const ordered_json& j, std::ostream* os) { *os << Platform::JsonText(j); }

} // namespace nlohmann
