/*
 * Trims the text, lets from_chars read the number and accepts it only when nothing is left over.
 */
#include "hints/timestamps/LongTimeParser.h"
#include <charconv>

namespace Kestrel::Timestamps {
namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
} // namespace

bool LongTimeParser::Parse(const std::string& timestamp) {
    // Cleared first so that a failed parse cannot leave an earlier answer readable.
    _timestamp = -1;
    size_t begin = 0, end = timestamp.size();
    while (begin < end && IsSpace(timestamp[begin])) ++begin;
    while (end > begin && IsSpace(timestamp[end - 1])) --end;
    if (begin < end && timestamp[begin] == '+') ++begin; // from_chars takes '-' only
    if (begin == end) return false;
    std::int64_t value = 0;
    const char* first = timestamp.data() + begin;
    const char* last = timestamp.data() + end;
    auto [ptr, ec] = std::from_chars(first, last, value);
    // For "12abc" ptr stops before last; a number beyond 64 bits sets ec.
    if (ec != std::errc() || ptr != last) return false;
    _timestamp = value;
    return true;
}

} // namespace Kestrel::Timestamps
