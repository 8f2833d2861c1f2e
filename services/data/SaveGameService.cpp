/*
 * Gathers the wallet balance, the game settings and the recorded purchases into one save document.
 * Purchases build up in memory through Transaction, and BuildSnapshot copies them out while
 * reading coins and settings afresh.
 */
#include "services/data/SaveGameService.h"
#include <stdexcept>

namespace Kestrel::Cloud {

SaveGameService::SaveGameService(std::shared_ptr<IWallet> wallet, std::shared_ptr<Timestamps::ITimestamp> timestamp,
                                 std::shared_ptr<IGameSettings> settings)
    : _wallet(std::move(wallet)), _timestamp(std::move(timestamp)), _settings(std::move(settings)) {
    // The members are tested, not the parameters, which the moves above have left empty.
    if (!_wallet || !_timestamp || !_settings)
        throw std::invalid_argument("SaveGameService needs a wallet, a timestamp and the game settings");
}

GameData SaveGameService::BuildSnapshot() const {
    GameData data;
    data.Version = Version;
    data.Coins = _wallet->Coins();
    data.MusicVolume = _settings->MusicVolume();
    data.SoundVolume = _settings->SoundVolume();
    data.Language = _settings->Language();
    // The list is copied, so purchases recorded later do not alter a snapshot already built.
    data.Transactions = _transactions;
    data.Saves = _saves;
    return data;
}

void SaveGameService::Transaction(TransactionCurrency currency, const std::string& item, std::int32_t price,
                                  std::int32_t amount) {
    _transactions.push_back(Cloud::Transaction{_timestamp->Timestamp(), currency, item, price, amount});
}

} // namespace Kestrel::Cloud
