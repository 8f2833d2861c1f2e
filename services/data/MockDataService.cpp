/*
 * Maps the typed data service calls onto the string, int and float entries of a preference store.
 * Types without an entry kind of their own here are converted on the way: longs and records travel
 * as text, bools as ints. Values are handed to the store as they are set, and Save asks it to
 * flush them. Keys carry no type, so an entry should be read back with the getter that matches its
 * setter.
 */
#include "services/data/MockDataService.h"
#include <charconv>
#include <stdexcept>
#include "platform/log/Log.h"

namespace Kestrel::Cloud::DataService {

namespace {
// The whole text must be one number within the 64-bit range, else the result is 0: "42" gives 42,
// while "12a", " 5" and "" give 0.
std::int64_t ParseLong(const std::string& text) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // std::from_chars doesn't accept a leading plus, so it is skipped: "+5" gives 5. The test for
    // a following minus keeps "+-5" from being read as -5.
    if (first != last && *first == '+' && first + 1 != last && first[1] != '-') ++first;
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last || first == last) return 0;
    return value;
}
} // namespace

MockDataService::MockDataService(std::shared_ptr<Platform::IPrefs> prefs) : _prefs(std::move(prefs)) {
    // Refusing null here lets the other methods use _prefs without checking it.
    if (!_prefs) throw std::invalid_argument("MockDataService needs a preference store");
}

void MockDataService::Load() { Platform::Log::Info("Load"); }

std::string MockDataService::GetString(const std::string& key) const { return _prefs->GetString(key); }
std::string MockDataService::GetString(const std::string& key, const std::string& defaultValue) const {
    return _prefs->GetString(key, defaultValue);
}
void MockDataService::SetString(const std::string& key, const std::string& value) { _prefs->SetString(key, value); }

std::int32_t MockDataService::GetInt(const std::string& key) const { return _prefs->GetInt(key); }
std::int32_t MockDataService::GetInt(const std::string& key, std::int32_t defaultValue) const {
    return _prefs->GetInt(key, defaultValue);
}
void MockDataService::SetInt(const std::string& key, std::int32_t value) { _prefs->SetInt(key, value); }

std::int64_t MockDataService::GetLong(const std::string& key) const { return ParseLong(_prefs->GetString(key)); }
std::int64_t MockDataService::GetLong(const std::string& key, std::int64_t defaultValue) const {
    // Only a missing key gives the default; an entry holding "abc" goes on to ParseLong and gives
    // 0.
    if (!_prefs->HasKey(key)) return defaultValue;
    return ParseLong(_prefs->GetString(key));
}
void MockDataService::SetLong(const std::string& key, std::int64_t value) {
    // As text, a value beyond the 32-bit range such as 3000000000 comes back whole.
    _prefs->SetString(key, std::to_string(value));
}

float MockDataService::GetFloat(const std::string& key) const { return _prefs->GetFloat(key); }
float MockDataService::GetFloat(const std::string& key, float defaultValue) const {
    return _prefs->GetFloat(key, defaultValue);
}
void MockDataService::SetFloat(const std::string& key, float value) { _prefs->SetFloat(key, value); }

bool MockDataService::GetBool(const std::string& key) const { return _prefs->GetInt(key) == 1; }
bool MockDataService::GetBool(const std::string& key, bool defaultValue) const {
    // The default travels as 1 or 0 through the int getter, so it counts only when the store falls
    // back to it; a stored 2 reads as false even with a default of true.
    return _prefs->GetInt(key, defaultValue ? 1 : 0) == 1;
}
void MockDataService::SetBool(const std::string& key, bool value) { _prefs->SetInt(key, value ? 1 : 0); }

bool MockDataService::Has(const std::string& key) const { return _prefs->HasKey(key); }
void MockDataService::Delete(const std::string& key) { _prefs->DeleteKey(key); }
void MockDataService::Save() { _prefs->Flush(); }
void MockDataService::Clear() { _prefs->DeleteAll(); }

std::optional<std::string> MockDataService::GetObjectText(const std::string& key) const {
    if (!_prefs->HasKey(key)) return std::nullopt;
    auto text = _prefs->GetString(key);
    // Empty text counts as no record, so GetObject gives none or its default instead of failing to
    // parse it.
    if (text.empty()) return std::nullopt;
    return text;
}
// The record sits under the plain key, so GetString with that key gives its JSON and SetString
// replaces it.
void MockDataService::SetObjectText(const std::string& key, const std::string& json) { _prefs->SetString(key, json); }

} // namespace Kestrel::Cloud::DataService
