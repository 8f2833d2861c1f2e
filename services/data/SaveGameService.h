#pragma once
#include <memory>
#include <string>
#include <vector>
#include "services/data/GameData.h"
#include "services/data/ITimestamp.h"

namespace Kestrel::Cloud {

// The player's soft-currency balance.
class IWallet {
public:
    virtual ~IWallet() = default;
    virtual std::int32_t Coins() const = 0;
};

// The game settings that go into a save.
class IGameSettings {
public:
    virtual ~IGameSettings() = default;
    virtual float MusicVolume() const = 0;
    virtual float SoundVolume() const = 0;
    virtual std::string Language() const = 0;
};

// Collects what a save holds and builds the save document from it.
class SaveGameService {
public:
    static constexpr std::int32_t Version = 1;

    SaveGameService(std::shared_ptr<IWallet> wallet, std::shared_ptr<Timestamps::ITimestamp> timestamp,
                    std::shared_ptr<IGameSettings> settings);

    GameData BuildSnapshot() const;
    // Records a purchase stamped with the current trusted time.
    void Transaction(TransactionCurrency currency, const std::string& item, std::int32_t price, std::int32_t amount);

    const std::vector<Cloud::Transaction>& Transactions() const { return _transactions; }
    const std::vector<SaveGame>& Saves() const { return _saves; }

private:
    std::shared_ptr<IWallet> _wallet;
    std::shared_ptr<Timestamps::ITimestamp> _timestamp;
    std::shared_ptr<IGameSettings> _settings;
    std::vector<Cloud::Transaction> _transactions;
    std::vector<SaveGame> _saves;
};

} // namespace Kestrel::Cloud
