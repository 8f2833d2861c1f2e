// An authored product catalogue: it reads or throws std::invalid_argument, and what it reads holds
// only sound products.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include "services/trade/Products.h"

using namespace Kestrel::Trade;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        Products p = Products::Parse(text);
        for (const auto* list : {&p.List, &p.CurrencyPacks})
            for (const auto& product : *list) {
                // The null test comes first because the rest dereference the product. isfinite is
                // needed beside the sign test: NaN < 0 is false, so a NaN price would pass that
                // one.
                if (!product || product->Id.empty() || !std::isfinite(product->Price) || product->Price < 0 ||
                    product->Quantity < 0)
                    std::abort();
                // A product that was read must also be found by its own Id in the same list.
                if (Products::Get(*list, product->Id) == nullptr) std::abort();
            }
        for (const auto& pack : p.CurrencyPacks)
            if (!p.Buyable(pack)) std::abort();
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
