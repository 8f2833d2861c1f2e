#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include <nlohmann/json_fwd.hpp>

namespace Kestrel::FilesCache {

// One cached download; the index's JSON field names are these.
struct FileItem {
    std::string Url;          // the lookup key
    std::string File;         // the file's name inside the cache folder; empty until written
    int Version = 0;          // serves requests of this version or lower; negative forces a download
    bool Encrypted = false;   // the file's bytes are stored scrambled
    std::int64_t Timestamp = 0; // when written: UTC seconds since 1601-01-01
    std::int64_t Lifetime = 0;  // seconds; 0 or less never expires
};

struct FileContainer {
    std::vector<std::shared_ptr<FileItem>> List;
};

nlohmann::ordered_json ToJson(const FileItem& item);
nlohmann::ordered_json ToJson(const FileContainer& container);

// Reads an index document. Entries that are not well-formed items, or whose File is not one of the
// cache's own names, are dropped (each counted in `dropped`); what is not an index at all gives an
// empty container and false.
bool ReadContainer(const nlohmann::json& j, FileContainer& out, int* dropped = nullptr);

} // namespace Kestrel::FilesCache
