#pragma once
#include <cstdint>
#include <string>

namespace Kestrel::Trade {

struct Product {
    Product(std::string id, double price, std::int32_t quantity) : Id(std::move(id)), Price(price), Quantity(quantity) {}
    std::string Id;
    double Price;          // in the store's price unit
    std::int32_t Quantity;
};

// The balance a new player starts with.
struct StoreSettings {
    int StartCurrency = 100;
};

} // namespace Kestrel::Trade
