/*
 * Builds the shop's catalogue, either from built-in defaults or from JSON laid over them. Parse
 * reads the text and FromJson checks it through ReadList and ReadProduct, where a bad field throws
 * std::invalid_argument naming its place. ProductsStatic offers a separate, program-wide set with
 * the same defaults. Whether an item can be bought depends on object identity, so items must come
 * from the same catalogue that is asked.
 */
#include "services/trade/Products.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include "platform/core/UntrustedJson.h"

namespace Kestrel::Trade {
namespace {

std::shared_ptr<Product> Make(const char* id, double price, int quantity) {
    return std::make_shared<Product>(id, price, quantity);
}

// Id is required, while a missing Price reads as 0 and a missing Quantity as 1. The where text
// grows into a path for messages, such as "CurrencyPacks[2].Price must be a number, 0 or more".
std::shared_ptr<Product> ReadProduct(const nlohmann::json& j, const std::string& where) {
    if (!j.is_object()) throw std::invalid_argument(where + " must be an object");
    auto field = [&](const char* name) -> const nlohmann::json& {
        auto it = j.find(name);
        if (it == j.end()) throw std::invalid_argument(where + "." + name + " is missing");
        return *it;
    };
    const auto& id = field("Id");
    if (!id.is_string() || id.get_ref<const std::string&>().empty())
        throw std::invalid_argument(where + ".Id must be a non-empty text");
    double price = 0;
    if (j.contains("Price")) {
        const auto& p = j["Price"];
        // The type test comes first because get<double> throws the library's own exception on a
        // text.
        if (!p.is_number() || !std::isfinite(p.get<double>()) || p.get<double>() < 0)
            throw std::invalid_argument(where + ".Price must be a number, 0 or more");
        price = p.get<double>();
    }
    std::int32_t quantity = 1;
    if (j.contains("Quantity")) {
        const auto& q = j["Quantity"];
        // The JSON library keeps unsigned and signed integers apart, so each kind has its own
        // range test. 2147483648 fails the first and -1 the second; 1.0 is a floating-point number
        // and is refused as well. Testing the unsigned value before the cast below keeps a huge
        // number from turning negative.
        if (!q.is_number_integer() || (q.is_number_unsigned() && q.get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max()) ||
            (!q.is_number_unsigned() && (q.get<std::int64_t>() < 0 || q.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())))
            throw std::invalid_argument(where + ".Quantity must be a whole number from 0 to 2147483647");
        quantity = static_cast<std::int32_t>(q.get<std::int64_t>());
    }
    return std::make_shared<Product>(id.get<std::string>(), price, quantity);
}

ProductList ReadList(const nlohmann::json& j, const std::string& where) {
    if (!j.is_array()) throw std::invalid_argument(where + " must be an array");
    // Refused before any product is built, so an oversized list costs no further work.
    if (j.size() > Products::kMaxProducts) throw std::invalid_argument(where + " has too many entries");
    ProductList list;
    for (size_t i = 0; i < j.size(); ++i) list.push_back(ReadProduct(j[i], where + "[" + std::to_string(i) + "]"));
    return list;
}

} // namespace

// Each call makes new objects, so packs from two calls are never the same item to Buyable, even
// with equal ids.
ProductList Products::DefaultCurrencyPacks() {
    return {Make("com.coins.400", 0.99, 400),     Make("com.coins.2500", 4.99, 2500),
            Make("com.coins.6000", 9.99, 6000),   Make("com.coins.12500", 19.99, 12500),
            Make("com.coins.32500", 49.99, 32500), Make("com.coins.70000", 99.99, 70000)};
}

Products::Products()
    : DailyReward(Make("daily_reward", 0, 1)), Currency(Make("currency", 0, 1)), Plays(Make("plays", 0, 1)),
      AssetsVersion(Make("assets_version", 0, 1)), CurrencyPacks(DefaultCurrencyPacks()) {}

std::shared_ptr<Product> Products::Get(const ProductList& list, const std::string& id) {
    // The first match wins when ids repeat, and null entries are skipped.
    for (const auto& p : list)
        if (p && p->Id == id) return p;
    return nullptr;
}

bool Products::Buyable(const std::shared_ptr<Product>& item) const {
    // Compares pointers, not ids. Pass an item taken from this object's CurrencyPacks, for example
    // through Get; a new Product with the same id is not accepted.
    return item && std::find(CurrencyPacks.begin(), CurrencyPacks.end(), item) != CurrencyPacks.end();
}

Products Products::FromJson(const nlohmann::json& j) {
    if (!j.is_object()) throw std::invalid_argument("products must be an object");
    // Starts from the defaults, and each key that is present replaces its whole value. Lists are
    // not merged: an empty CurrencyPacks array leaves nothing to buy. Since errors throw, a caller
    // never receives a half-read catalogue.
    Products p;
    if (j.contains("List")) p.List = ReadList(j["List"], "List");
    if (j.contains("DailyReward")) p.DailyReward = ReadProduct(j["DailyReward"], "DailyReward");
    if (j.contains("Currency")) p.Currency = ReadProduct(j["Currency"], "Currency");
    if (j.contains("Plays")) p.Plays = ReadProduct(j["Plays"], "Plays");
    if (j.contains("AssetsVersion")) p.AssetsVersion = ReadProduct(j["AssetsVersion"], "AssetsVersion");
    if (j.contains("CurrencyPacks")) p.CurrencyPacks = ReadList(j["CurrencyPacks"], "CurrencyPacks");
    return p;
}

Products Products::Parse(const std::string& text) {
    std::string error;
    auto j = Platform::ParseUntrustedJson(text, &error, {1024 * 1024, 16});
    // Broken JSON gives the same exception type as a bad field, so callers can handle both with
    // one catch.
    if (!j) throw std::invalid_argument("products: " + error);
    return FromJson(*j);
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
// Returns a reference that can be changed, so whatever one caller adds is seen by all the others.
ProductList& ProductsStatic::List() {
    static ProductList list;
    return list;
}
// Made on the first call and kept, so repeated calls return the same object and pointers to it can
// be compared.
const std::shared_ptr<Product>& ProductsStatic::DailyReward() {
    static const auto p = Make("daily_reward", 0, 1);
    return p;
}
const std::shared_ptr<Product>& ProductsStatic::Currency() {
    static const auto p = Make("currency", 0, 1);
    return p;
}
const std::shared_ptr<Product>& ProductsStatic::Plays() {
    static const auto p = Make("plays", 0, 1);
    return p;
}
const std::shared_ptr<Product>& ProductsStatic::AssetsVersion() {
    static const auto p = Make("assets_version", 0, 1);
    return p;
}
const ProductList& ProductsStatic::CurrencyPacks() {
    static const ProductList packs = Products::DefaultCurrencyPacks();
    return packs;
}
bool ProductsStatic::Buyable(const std::shared_ptr<Product>& item) {
    // These packs are separate from those of any Products object, so an item from there is not
    // buyable here.
    const auto& packs = CurrencyPacks();
    return item && std::find(packs.begin(), packs.end(), item) != packs.end();
}
#pragma GCC diagnostic pop

} // namespace Kestrel::Trade
