#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Kestrel::Localization::Detail {

// Splits at every separator, keeping empty parts ("A..B" gives A, "", B).
std::vector<std::string> Split(const std::string& text, char separator);

// The first random id the table does not hold yet: 24 characters for the first hundred
// attempts, 32 from the 101st on.
std::string GenerateId(const std::function<bool(const std::string&)>& taken);

// Parts of a search text of the form Domain.Subdomain:Key; without ":" it throws std::invalid_argument.
std::pair<std::string, std::string> SplitSearch(const std::string& search);

} // namespace Kestrel::Localization::Detail
