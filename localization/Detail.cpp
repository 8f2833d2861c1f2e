/*
 * Text helpers of the localization code: cutting a text at a separator, drawing a random id that
 * is still free, and taking a search text apart with that same cutting.
 */
#include "localization/Detail.h"
#include <stdexcept>
#include "localization/StringUtils.h"

namespace Kestrel::Localization::Detail {

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        auto at = text.find(separator, start);
        if (at == std::string::npos) {
            // The rest after the last separator counts as a part, so an empty text gives one empty
            // part and never an empty list.
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string GenerateId(const std::function<bool(const std::string&)>& taken) {
    for (int attempt = 1;; ++attempt) {
        std::string id = Utils::StringUtils::Random(attempt <= 100 ? 24 : 32);
        if (!taken(id)) return id;
    }
}

std::pair<std::string, std::string> SplitSearch(const std::string& search) {
    if (search.find(':') == std::string::npos)
        throw std::invalid_argument("Search \"" + search + "\" needs the form Domain.Subdomain:Key");
    // A colon was found above, so Split returns at least two parts and both indexes exist.
    auto parts = Split(search, ':');
    return {parts[0], parts[1]};
}

} // namespace Kestrel::Localization::Detail
