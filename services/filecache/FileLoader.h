#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include "platform/net/Http.h"
#include "services/filecache/FileDatabase.h"

namespace Kestrel::FilesCache {

// Serves one URL: from the cache folder while the copy there is current, else downloaded and cached.
// Load() gives a step-wise task: the caller runs it once per frame until it returns true. A failed
// download finishes the task without calling back and leaves the loader not done. A download's bytes
// are handed over at once; the copy is written on a worker and listed when the task finishes.
class FileLoader {
public:
    FileLoader(const std::string& url, int version, std::shared_ptr<FileDatabase> database = {});
    // The given item, with its version, lifetime and scrambling.
    explicit FileLoader(std::shared_ptr<FileItem> item, std::shared_ptr<FileDatabase> database = {});
    ~FileLoader();
    FileLoader(const FileLoader&) = delete;
    FileLoader& operator=(const FileLoader&) = delete;

    std::function<bool()> Load();
    bool IsDone() const { return _isDone; }
    float Progress() const { return _isDone ? 1.0f : 0.0f; }
    const std::optional<std::string>& Data() const { return _data; }
    // Whether the bytes came from the network (false: from the cache folder).
    bool Downloaded() const { return _downloaded; }
    const std::shared_ptr<FileItem>& Item() const { return _item; }

    // The bytes are not to be kept (they turned out useless): a copy being written is removed instead
    // of listed, and a listed one is deleted.
    void Discard();

    std::function<void(const std::string& bytes)> Callback;

private:
    // Lists the copy written in the background (or removes it when discarded); waits for the write.
    void CommitWrite();
    void Finish(std::string bytes);
    bool StartDownload();

    std::shared_ptr<FileDatabase> _db;
    std::shared_ptr<FileItem> _item;
    std::shared_ptr<Platform::HttpRequest> _request;
    std::future<std::string> _write; // a download's copy being written on a worker
    bool _discard = false;
    std::optional<std::string> _data;
    bool _isDone = false;
    bool _downloaded = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Kestrel::FilesCache
