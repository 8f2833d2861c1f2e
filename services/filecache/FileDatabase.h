#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include "platform/net/Http.h"
#include "services/filecache/FileItem.h"

namespace Kestrel::FilesCache {

// The cache's index of downloaded files, kept scrambled in a file of its own inside the cache folder.
// The index is read from disk and trusted for nothing: entries that do not name one of the cache's
// own files are dropped, and no file outside the cache folder is ever read, written or deleted.
class FileDatabase {
public:
    static constexpr size_t kMaxItems = 4096;
    static constexpr std::uint64_t kMaxIndexBytes = 4 * 1024 * 1024;
    // Seconds between 1601-01-01 and 1970-01-01.
    static constexpr std::int64_t kEpochOffset = 11644473600;

    struct Settings {
        std::filesystem::path PersistentDataPath; // the cache folder is this joined with "Files"
        std::string ApplicationIdentifier;        // with the two names below, fixes the index's name
        std::string CompanyName;
        std::string ProductName;
        std::shared_ptr<Platform::Http> Http;     // the way downloads go
        std::uint64_t MaxFileBytes = 16 * 1024 * 1024; // a larger cached file counts as damaged
        std::function<std::int64_t()> Now;        // UTC seconds since 1601 (default: the system clock)
        std::function<int(int bound)> Random;     // uniform in [0, bound) (default: the shared source)
    };

    // Opens the index (see Open); throws std::invalid_argument for settings without a folder or
    // application identifier.
    explicit FileDatabase(Settings settings);

    // The one database of the run, created and opened on first use from the configured settings.
    static void Configure(Settings settings);
    static std::shared_ptr<FileDatabase> Instance();
    static void Reset();

    // Whether name has the shape of the cache's own file names: 32 alphabet characters, a point, 8.
    static bool IsCacheName(const std::string& name);
    // System file time in seconds (since 1601).
    static std::int64_t FileTimeNow();

    std::shared_ptr<FileItem> Cached(const std::string& url) const;
    bool Cached(const std::string& url, int version) const;
    void Save(const std::string& url, int version, const std::string& data);
    // False when the file could not be written (the item is then not listed).
    bool Save(const std::shared_ptr<FileItem>& item, const std::string& data, bool andUpdate);
    // Save in two halves, so that a large file is not written on the main thread: the name is given
    // now and the bytes written on a worker (the future holds the error, empty on success); Commit,
    // back on the main thread, lists the item as Save does once its file is written.
    std::future<std::string> SaveInBackground(const std::shared_ptr<FileItem>& item, std::string data);
    void Commit(const std::shared_ptr<FileItem>& item, bool andUpdate);
    std::optional<std::string> Load(const FileItem& item) const;
    void Delete(const std::shared_ptr<FileItem>& item, bool andFile);
    std::string UniqueName();

    // The item's full path; none unless its File is one of ours.
    std::optional<std::filesystem::path> PathOf(const FileItem& item) const;
    bool FileExists(const FileItem& item) const;
    const std::filesystem::path& Folder() const { return _folder; }
    const FileItem& IndexItem() const { return _indexItem; }
    const FileContainer& Container() const { return _container; }
    const std::shared_ptr<Platform::Http>& Network() const { return _settings.Http; }
    std::int64_t Now() const { return _settings.Now(); }
    std::uint64_t MaxFileBytes() const { return _settings.MaxFileBytes; }
    // Entries the last Open dropped as untrusted.
    int Dropped() const { return _dropped; }

    // Reads the index again from disk (cleaning up afterwards); a missing or unreadable one starts empty.
    void Open();
    bool WriteIndex();

    // The mixing of the index (and of scrambled files); its own inverse.
    std::string Scramble(const std::string& bytes) const;

private:
    bool WriteFile(const std::string& name, const std::string& bytes) const;
    // Writes folder/name through a part file renamed over it; the error, or empty. Touches no member,
    // so it may run on any thread.
    static std::string WriteInFolder(const std::filesystem::path& folder, const std::string& name, const std::string& bytes);
    void CleanUp();

    Settings _settings;
    std::filesystem::path _folder;
    FileItem _indexItem;
    FileContainer _container;
    int _dropped = 0;
};

} // namespace Kestrel::FilesCache
