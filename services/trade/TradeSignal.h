#pragma once

namespace Kestrel::Trade {

// The signals of a currency economy.
struct TradeSignal {
    struct UpdateCurrency {
        int balance = 0;
    };
    struct InsufficientFunds {};
    struct FirstRun {};
    struct EveryRun {};
    struct PurchaseSuccess {};
    struct PurchaseFailed {};
};

} // namespace Kestrel::Trade
