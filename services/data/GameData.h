/*
 * Defines the save document with its purchase and save records, and converts them to and from
 * JSON. The conversions are templates over the JSON type, so they serve both nlohmann::json and
 * ordered_json, and only the latter keeps the order in which the fields are written. Reading a
 * GameData reads its nested records through their own from_json, so one bad transaction makes the
 * whole read throw.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

namespace Kestrel::Cloud {

// These numbers are what saved documents hold, so renumbering would change the meaning of existing
// transactions.
enum class TransactionCurrency : std::int32_t { Coins = 0, Money = 1, Initial = 2, Gift = 3 };

struct Transaction {
    std::int64_t Timestamp = 0; // trusted time of the purchase
    TransactionCurrency Currency = TransactionCurrency::Coins;
    std::string Item;
    std::int32_t Price = 0;
    std::int32_t Amount = 0;
    bool operator==(const Transaction&) const = default;
};

struct SaveGame {
    std::string Uid;
    std::string Data;
    bool operator==(const SaveGame&) const = default;
};

// The save document.
struct GameData {
    std::int32_t Version = 0;
    std::int32_t Coins = 0;
    std::vector<Transaction> Transactions;
    std::vector<SaveGame> Saves;
    float MusicVolume = 1.0f;
    float SoundVolume = 1.0f;
    std::string Language = "en";
    // Compares the volumes exactly, without a tolerance.
    bool operator==(const GameData&) const = default;
};

// JSON form: one member per field, named and ordered as the fields; the currency as its number.
// Reading: a member that is absent keeps the field's default (older documents still load);
// a member of the wrong type, a non-object record or an unknown currency throws nlohmann::json::type_error.
namespace Detail {
// Needed before ReadMember: find on a JSON value that isn't an object finds nothing, so an array
// would otherwise read as a record full of defaults.
template <class J>
void RequireObject(const J& j, const char* record) {
    if (!j.is_object())
        throw nlohmann::json::type_error::create(302, std::string(record) + " must be a JSON object, not " +
                                                          j.type_name(), nullptr);
}
template <class J, class T>
void ReadMember(const J& j, const char* name, T& out) {
    auto it = j.find(name);
    // A member that is present but null isn't treated as absent: it goes to get_to, which throws
    // for the field types used here.
    if (it != j.end()) it->get_to(out);
}
} // namespace Detail

template <class J>
void to_json(J& j, const TransactionCurrency& c) { j = static_cast<std::int32_t>(c); }
template <class J>
void from_json(const J& j, TransactionCurrency& c) {
    // Checked first because get would cut a fraction off without complaint, turning 1.9 into 1.
    if (!j.is_number_integer())
        throw nlohmann::json::type_error::create(302, "TransactionCurrency must be an integer", nullptr);
    // Read as 64 bits so that the range check sees the whole number: 4294967296 narrowed to 32
    // bits would be 0 and pass as Coins.
    auto v = j.template get<std::int64_t>();
    // The upper bound is the last enumerator, so a new currency needs it raised too.
    if (v < 0 || v > 3)
        throw nlohmann::json::type_error::create(302, "unknown TransactionCurrency " + std::to_string(v), nullptr);
    c = static_cast<TransactionCurrency>(v);
}

template <class J>
void to_json(J& j, const Transaction& t) {
    j = J::object();
    j["Timestamp"] = t.Timestamp;
    j["Currency"] = t.Currency;
    j["Item"] = t.Item;
    j["Price"] = t.Price;
    j["Amount"] = t.Amount;
}
template <class J>
void from_json(const J& j, Transaction& t) {
    Detail::RequireObject(j, "Transaction");
    Detail::ReadMember(j, "Timestamp", t.Timestamp);
    Detail::ReadMember(j, "Currency", t.Currency);
    Detail::ReadMember(j, "Item", t.Item);
    Detail::ReadMember(j, "Price", t.Price);
    Detail::ReadMember(j, "Amount", t.Amount);
}

template <class J>
void to_json(J& j, const SaveGame& s) {
    j = J::object();
    j["Uid"] = s.Uid;
    j["Data"] = s.Data;
}
template <class J>
void from_json(const J& j, SaveGame& s) {
    Detail::RequireObject(j, "SaveGame");
    Detail::ReadMember(j, "Uid", s.Uid);
    Detail::ReadMember(j, "Data", s.Data);
}

template <class J>
void to_json(J& j, const GameData& d) {
    j = J::object();
    j["Version"] = d.Version;
    j["Coins"] = d.Coins;
    j["Transactions"] = d.Transactions;
    j["Saves"] = d.Saves;
    j["MusicVolume"] = d.MusicVolume;
    j["SoundVolume"] = d.SoundVolume;
    j["Language"] = d.Language;
}
template <class J>
void from_json(const J& j, GameData& d) {
    // A throw partway leaves the fields read so far changed in d. IDataService::GetObject isn't
    // affected, since it reads into a new value that the exception discards.
    Detail::RequireObject(j, "GameData");
    Detail::ReadMember(j, "Version", d.Version);
    Detail::ReadMember(j, "Coins", d.Coins);
    Detail::ReadMember(j, "Transactions", d.Transactions);
    Detail::ReadMember(j, "Saves", d.Saves);
    Detail::ReadMember(j, "MusicVolume", d.MusicVolume);
    Detail::ReadMember(j, "SoundVolume", d.SoundVolume);
    Detail::ReadMember(j, "Language", d.Language);
}

} // namespace Kestrel::Cloud
