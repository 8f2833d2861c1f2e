/*
 * Builds the save document from the game's state, commits it under one key, and picks the source
 * of a load by asking the type checker in a fixed order. Load only returns a document; applying it
 * is left to the caller.
 */
#include "services/data/DataManager.h"
#include <stdexcept>

namespace Kestrel::Cloud {

DataManager::DataManager(std::shared_ptr<SaveGameService> saveGameService,
                         std::shared_ptr<ISaveGameTypeChecker> checker,
                         std::shared_ptr<DataService::IDataService> dataService)
    : _saveGameService(std::move(saveGameService)), _checker(std::move(checker)), _dataService(std::move(dataService)) {
    if (!_saveGameService || !_checker || !_dataService)
        throw std::invalid_argument("DataManager needs a save game service, a type checker and a data service");
}

void DataManager::Commit() {
    _dataService->SetObject(Key, _saveGameService->BuildSnapshot());
    // Saving comes after SetObject so that the new document is part of what is saved.
    _dataService->Save();
}

std::optional<GameData> DataManager::Load() {
    if (_checker->HasCloudVersion()) return Download();
    if (_checker->HasOldVersion()) return Recover();
    if (!_checker->HasSavedVersion()) return Create();
    return _dataService->GetObject<GameData>(Key);
}

std::optional<GameData> DataManager::Download() { return std::nullopt; }
std::optional<GameData> DataManager::Recover() { return std::nullopt; }
// The new snapshot is returned without being stored; it reaches the data service only through
// Commit.
GameData DataManager::Create() { return _saveGameService->BuildSnapshot(); }

} // namespace Kestrel::Cloud
