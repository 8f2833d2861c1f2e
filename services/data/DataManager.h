#pragma once
#include <memory>
#include <optional>
#include "services/data/IDataService.h"
#include "services/data/ISaveGameTypeChecker.h"
#include "services/data/SaveGameService.h"

namespace Kestrel::Cloud {

// Commits the save document to the data service and decides where a load comes from.
class DataManager {
public:
    static constexpr const char* Key = "GameData";

    DataManager(std::shared_ptr<SaveGameService> saveGameService, std::shared_ptr<ISaveGameTypeChecker> checker,
                std::shared_ptr<DataService::IDataService> dataService);

    void Commit();
    // Cloud version: Download(); else old version: Recover(); else no saved version: Create();
    // else the document committed under "GameData" (none if there is none).
    std::optional<GameData> Load();
    // There is no cloud backend nor an old save format in this game: both give none.
    std::optional<GameData> Download();
    std::optional<GameData> Recover();
    GameData Create();

private:
    std::shared_ptr<SaveGameService> _saveGameService;
    std::shared_ptr<ISaveGameTypeChecker> _checker;
    std::shared_ptr<DataService::IDataService> _dataService;
};

} // namespace Kestrel::Cloud
