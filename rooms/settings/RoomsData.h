#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "platform/serial/SceneLoader.h"

namespace Vaultry::Settings {

// The level list: one room template per level, in level order. Templates given as files are read
// on first use and kept.
class RoomsData {
public:
    // Room files by path (read when a level first asks for them).
    explicit RoomsData(std::vector<std::string> files);
    // Room templates already read.
    explicit RoomsData(std::vector<std::shared_ptr<const Platform::SceneTemplate>> levels);

    // A list file {"_levels": ["rooms/level_001", ...]} whose entries are asset paths of room files
    // (".json" added when absent). Paths may not leave the asset root. Raises Platform::LoadError
    // naming the list file and the entry.
    static std::shared_ptr<RoomsData> FromList(const std::filesystem::path& assetRoot, const std::string& listPath);
    // Room files by asset path ("rooms/01"), as the settings asset lists them; same rules as a list
    // file, problems name `source` and the entry as member[i].
    static std::shared_ptr<RoomsData> FromAssetPaths(const std::filesystem::path& assetRoot,
                                                     const std::vector<std::string>& paths,
                                                     const std::string& source = "the room list",
                                                     const std::string& member = "_levels");

    int Count() const { return static_cast<int>(_levels.size()); }
    // Raises std::out_of_range unless 0 <= index < Count().
    void CheckIndex(int index) const;
    // The room template of the level. Raises std::out_of_range beyond the list and
    // Platform::LoadError for a file that cannot be read.
    std::shared_ptr<const Platform::SceneTemplate> GetLevel(int index);
    // Where the level's room comes from (its file, or the template's name).
    std::string Source(int index) const;
    // The level's room file on disk; empty for a level given as a template.
    std::string File(int index) const;
    // The level plays this template from now on (a room file read again after an edit).
    void Replace(int index, std::shared_ptr<const Platform::SceneTemplate> room);

private:
    struct Level {
        std::string file;
        bool onDisk = false; // read from file rather than given
        std::shared_ptr<const Platform::SceneTemplate> room;
    };
    std::vector<Level> _levels;
};

} // namespace Vaultry::Settings
