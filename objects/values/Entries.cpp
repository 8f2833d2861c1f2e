/*
 * Turns a list of identifier and number pairs into JSON text and back. Writing replaces a
 * non-finite number by null and reading skips null, so such an entry drops out over a round trip
 * instead of coming back as zero. Reading throws at the first malformed entry, so a caller gets
 * the complete list or none.
 */
#include "objects/values/Entries.h"
#include "platform/core/JsonText.h"
#include <cmath>
#include <stdexcept>
#include <nlohmann/json.hpp>

namespace Tessel {

std::string Entries::ToJson() const {
    nlohmann::ordered_json doc;
    // The reference points into doc; adding another member to doc while it is in use could move
    // the array and leave it dangling.
    auto& values = doc["Values"] = nlohmann::ordered_json::array();
    for (const auto& e : Values) {
        nlohmann::ordered_json entry;
        entry["Guid"] = e.Guid;
        entry["Value"] = std::isfinite(e.Value) ? nlohmann::ordered_json(e.Value) : nlohmann::ordered_json(nullptr);
        values.push_back(std::move(entry));
    }
    return Platform::JsonText(doc, 2);
}

Entries Entries::FromJson(const std::string& text, const std::string& source) {
    const nlohmann::json doc = Platform::ParseJson(text);
    auto fail = [&](const std::string& member, const std::string& problem) {
        throw std::runtime_error(source + ": member \"" + member + "\" " + problem);
    };
    if (!doc.is_object()) fail("(document)", "must be an object");
    Entries out;
    auto it = doc.find("Values");
    if (it == doc.end()) return out;
    if (!it->is_array()) fail("Values", "must be an array");
    out.Values.reserve(it->size());
    for (std::size_t i = 0; i < it->size(); ++i) {
        const auto& e = (*it)[i];
        const std::string at = "Values[" + std::to_string(i) + "]";
        if (!e.is_object()) fail(at, "must be an object");
        auto guid = e.find("Guid");
        auto value = e.find("Value");
        if (guid == e.end()) fail(at + ".Guid", "is missing");
        if (!guid->is_string()) fail(at + ".Guid", "must be a string");
        if (value == e.end()) fail(at + ".Value", "is missing");
        // Tested after the identifier checks, so even an entry that is left out needs a "Guid"
        // string.
        if (value->is_null()) continue;
        if (!value->is_number()) fail(at + ".Value", "must be a number");
        out.Values.push_back(ValueEntry{guid->get<std::string>(), value->get<double>()});
    }
    return out;
}

} // namespace Tessel
