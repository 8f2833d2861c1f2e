#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace Tessel {

struct ValueEntry {
    std::string Guid;
    double Value = 0;

    bool operator==(const ValueEntry&) const = default;
};

// The persisted document of the value store: {"Values": [{"Guid": text, "Value": number}, ...]}.
struct Entries {
    std::vector<ValueEntry> Values;

    Entries() = default;
    explicit Entries(std::size_t n) : Values(n) {}

    // Pretty-printed, members in the order "Guid", "Value". A number that JSON cannot hold
    // (NaN, infinity) is written as null.
    std::string ToJson() const;
    // Raises the JSON reader's error for text that is not JSON and std::runtime_error, naming
    // source and member, for a malformed "Values". No "Values" member gives no entries; an entry
    // whose "Value" is null is left out.
    static Entries FromJson(const std::string& text, const std::string& source);
};

} // namespace Tessel
