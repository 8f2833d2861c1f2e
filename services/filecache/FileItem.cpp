/*
 * Turns the cache's list into JSON and back. Writing takes the items as they are, while reading
 * checks each field, because the document comes from disk. A bad entry is dropped and counted on
 * its own, so it does not cost the others; only a document without a "List" array is refused as a
 * whole.
 */
#include "services/filecache/FileItem.h"
#include <limits>
#include <nlohmann/json.hpp>
#include "services/filecache/FileDatabase.h"

namespace Kestrel::FilesCache {

nlohmann::ordered_json ToJson(const FileItem& item) {
    nlohmann::ordered_json j;
    j["Url"] = item.Url;
    j["File"] = item.File;
    j["Version"] = item.Version;
    j["Encrypted"] = item.Encrypted;
    j["Timestamp"] = item.Timestamp;
    j["Lifetime"] = item.Lifetime;
    return j;
}

nlohmann::ordered_json ToJson(const FileContainer& container) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& item : container.List)
        if (item) list.push_back(ToJson(*item));
    nlohmann::ordered_json j;
    j["List"] = std::move(list);
    return j;
}

namespace {

bool ReadInt64(const nlohmann::json& v, std::int64_t& out) {
    if (v.is_number_unsigned()) {
        // The parser stores non-negative numbers as unsigned, so this case comes first.
        // 9223372036854775808 is one above the signed maximum and would turn negative in the cast,
        // so it is refused.
        if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
        out = static_cast<std::int64_t>(v.get<std::uint64_t>());
        return true;
    }
    // Fractional types are refused even for whole values: 5 is accepted, 5.0 is not.
    if (!v.is_number_integer()) return false;
    out = v.get<std::int64_t>();
    return true;
}

std::shared_ptr<FileItem> ReadItem(const nlohmann::json& j) {
    if (!j.is_object()) return nullptr;
    auto item = std::make_shared<FileItem>();
    auto url = j.find("Url");
    if (url == j.end() || !url->is_string() || url->get_ref<const std::string&>().empty()) return nullptr;
    item->Url = url->get<std::string>();
    if (auto f = j.find("File"); f != j.end()) {
        if (!f->is_string()) return nullptr;
        item->File = f->get<std::string>();
        // An empty name is accepted as "not written yet"; CleanUp later removes such an entry,
        // since it has no path.
        if (!item->File.empty() && !FileDatabase::IsCacheName(item->File)) return nullptr;
    }
    if (auto v = j.find("Version"); v != j.end()) {
        std::int64_t version = 0;
        // Checked against int before the cast: 3000000000 fits 64 bits but not a 32-bit int, so
        // the entry is dropped instead of getting a changed version.
        if (!ReadInt64(*v, version) || version < std::numeric_limits<int>::min() || version > std::numeric_limits<int>::max())
            return nullptr;
        item->Version = static_cast<int>(version);
    }
    if (auto e = j.find("Encrypted"); e != j.end()) {
        if (!e->is_boolean()) return nullptr;
        item->Encrypted = e->get<bool>();
    }
    if (auto t = j.find("Timestamp"); t != j.end() && !ReadInt64(*t, item->Timestamp)) return nullptr;
    if (auto l = j.find("Lifetime"); l != j.end() && !ReadInt64(*l, item->Lifetime)) return nullptr;
    return item;
}

} // namespace

bool ReadContainer(const nlohmann::json& j, FileContainer& out, int* dropped) {
    out.List.clear();
    if (dropped) *dropped = 0;
    if (!j.is_object()) return false;
    auto list = j.find("List");
    if (list == j.end() || !list->is_array()) return false;
    for (const auto& entry : *list) {
        // The walk goes on past the limit so that the surplus is counted: 4100 valid entries give
        // 4096 items and 4 dropped.
        if (out.List.size() >= FileDatabase::kMaxItems) {
            if (dropped) ++*dropped;
            continue;
        }
        if (auto item = ReadItem(entry)) out.List.push_back(std::move(item));
        else if (dropped) ++*dropped;
    }
    return true;
}

} // namespace Kestrel::FilesCache
