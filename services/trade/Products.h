#pragma once
#include <memory>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include "services/trade/Product.h"

namespace Kestrel::Trade {

using ProductList = std::vector<std::shared_ptr<Product>>;

// The product catalogue asset. A new one holds the defaults below and no authored List entries.
class Products {
public:
    Products();

    ProductList List;
    std::shared_ptr<Product> DailyReward, Currency, Plays, AssetsVersion;
    ProductList CurrencyPacks; // six packs, cheapest first

    // The first product of the list whose Id equals id exactly; none otherwise.
    static std::shared_ptr<Product> Get(const ProductList& list, const std::string& id);
    std::shared_ptr<Product> Get(const std::string& id) const { return Get(List, id); }
    std::shared_ptr<Product> FindCurrencyPack(const std::string& id) const { return Get(CurrencyPacks, id); }
    // Whether this very object is one of the currency packs (an equal copy is not).
    bool Buyable(const std::shared_ptr<Product>& item) const;

    // An authored catalogue: {"List": [...], "DailyReward": {...}, ..., "CurrencyPacks": [...]}, every
    // field optional over the defaults; a product is {"Id": text, "Price": number, "Quantity": integer}.
    // Bad input throws std::invalid_argument naming the field: wrong kinds, a missing or empty Id, a
    // negative or non-finite price, a quantity outside 0..2^31-1, more than kMaxProducts entries.
    static constexpr size_t kMaxProducts = 10000;
    static Products FromJson(const nlohmann::json& j);
    static Products Parse(const std::string& text); // JSON text; a syntax error is std::invalid_argument too

    static ProductList DefaultCurrencyPacks();
};

// The same catalogue as static members (the older interface); List starts empty.
class [[deprecated("use the Products asset")]] ProductsStatic {
public:
    static ProductList& List();
    static const std::shared_ptr<Product>& DailyReward();
    static const std::shared_ptr<Product>& Currency();
    static const std::shared_ptr<Product>& Plays();
    static const std::shared_ptr<Product>& AssetsVersion();

    static std::shared_ptr<Product> Get(const ProductList& list, const std::string& id) { return Products::Get(list, id); }
    static std::shared_ptr<Product> Get(const std::string& id) { return Get(List(), id); }
    static std::shared_ptr<Product> FindCurrencyPack(const std::string& id) { return Get(CurrencyPacks(), id); }
    static bool Buyable(const std::shared_ptr<Product>& item);

private:
    static const ProductList& CurrencyPacks();
};

} // namespace Kestrel::Trade
