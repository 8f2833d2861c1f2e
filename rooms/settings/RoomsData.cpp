/*
 * Turns a list of room files or ready templates into levels addressed by index. FromList parses
 * and checks the list file, then hands its strings to FromAssetPaths, which checks each path and
 * builds the object; no room file is opened on the way. A room file is first read in GetLevel,
 * which keeps the result in _levels, so later calls return the same template until Replace swaps
 * it.
 */
#include "rooms/settings/RoomsData.h"
#include "platform/core/JsonText.h"
#include "platform/serial/SceneTemplate.h"
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <nlohmann/json.hpp>
#include "platform/assets/Assets.h"

namespace Vaultry::Settings {

RoomsData::RoomsData(std::vector<std::string> files) {
    // The null room marks the level as not yet read; GetLevel fills it in.
    for (auto& f : files) _levels.push_back({std::move(f), true, nullptr});
}

RoomsData::RoomsData(std::vector<std::shared_ptr<const Platform::SceneTemplate>> levels) {
    for (auto& l : levels) {
        if (!l) throw std::invalid_argument("RoomsData: a level without a room template");
        // Braced initializers run left to right, so the name is copied out of the template before
        // the pointer is moved away.
        _levels.push_back({l->file, false, std::move(l)});
    }
}

std::shared_ptr<RoomsData> RoomsData::FromList(const std::filesystem::path& assetRoot, const std::string& listPath) {
    Platform::Assets::CheckPath(listPath);
    std::string listFile = listPath;
    // The length test must come first: for a shorter path, size() - 5 would wrap round and substr
    // would throw. "rooms/list" becomes "rooms/list.json", while "a.json" stays as it is.
    if (listFile.size() < 5 || listFile.substr(listFile.size() - 5) != ".json") listFile += ".json";
    const std::string shown = (assetRoot / listFile).string();
    std::ifstream in(assetRoot / listFile, std::ios::binary);
    if (!in) throw Platform::LoadError(shown + ": cannot open the file");
    std::stringstream ss;
    ss << in.rdbuf();
    nlohmann::json doc;
    try {
        doc = Platform::ParseJson(ss.str());
    } catch (const nlohmann::json::exception& e) { // also numbers out of range
        throw Platform::LoadError(shown + ": not valid JSON (" + e.what() + ")");
    }
    if (!doc.is_object() || !doc.contains("_levels") || !doc["_levels"].is_array())
        throw Platform::LoadError(shown + ": expected {\"_levels\": [room file, ...]}");
    // A stray or misspelled member fails the load instead of being ignored.
    for (auto& [k, v] : doc.items())
        if (k != "_levels") throw Platform::LoadError(shown + ": unknown member \"" + k + "\"");
    std::vector<std::string> paths;
    const auto& levels = doc["_levels"];
    for (size_t i = 0; i < levels.size(); ++i) {
        if (!levels[i].is_string())
            throw Platform::LoadError(shown + ": \"_levels[" + std::to_string(i) + "]\": expected a room file path");
        paths.push_back(levels[i].get<std::string>());
    }
    // The colon belongs to the message prefix: a bad third entry is reported as the list file,
    // then "_levels[2]": and the reason.
    return FromAssetPaths(assetRoot, paths, shown + ":");
}

std::shared_ptr<RoomsData> RoomsData::FromAssetPaths(const std::filesystem::path& assetRoot,
                                                     const std::vector<std::string>& paths, const std::string& source,
                                                     const std::string& member) {
    std::vector<std::string> files;
    for (size_t i = 0; i < paths.size(); ++i) {
        std::string path = paths[i];
        try {
            Platform::Assets::CheckPath(path);
        } catch (const std::invalid_argument& e) {
            throw Platform::LoadError(source + " \"" + member + "[" + std::to_string(i) + "]\": " + e.what());
        }
        // The entry is checked as written, and the ending is added only afterwards.
        if (path.size() < 5 || path.substr(path.size() - 5) != ".json") path += ".json";
        files.push_back((assetRoot / path).string());
    }
    return std::make_shared<RoomsData>(std::move(files));
}

void RoomsData::CheckIndex(int index) const {
    if (index < 0 || index >= Count())
        throw std::out_of_range("RoomsData.GetLevel: level index " + std::to_string(index) +
                                " is outside the room list (" + std::to_string(Count()) + " levels)");
}

std::shared_ptr<const Platform::SceneTemplate> RoomsData::GetLevel(int index) {
    CheckIndex(index);
    Level& level = _levels[static_cast<size_t>(index)];
    // If reading throws, room stays null, so the next call tries the file again.
    if (!level.room) level.room = Platform::SceneLoader::ReadFile(level.file);
    return level.room;
}

std::string RoomsData::Source(int index) const {
    CheckIndex(index);
    return _levels[static_cast<size_t>(index)].file;
}

std::string RoomsData::File(int index) const {
    CheckIndex(index);
    const Level& level = _levels[static_cast<size_t>(index)];
    return level.onDisk ? level.file : std::string();
}

void RoomsData::Replace(int index, std::shared_ptr<const Platform::SceneTemplate> room) {
    CheckIndex(index);
    if (!room) throw std::invalid_argument("RoomsData.Replace: no room template");
    // Only the template changes. Source and File go on reporting what the level was created with.
    _levels[static_cast<size_t>(index)].room = std::move(room);
}

} // namespace Vaultry::Settings
