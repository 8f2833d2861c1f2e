/*
 * Fetches one address in steps, from the cached copy if it is usable and otherwise from the
 * network. The constructor picks the item; the first step of the task either finishes from disk or
 * starts a request, and later steps poll the request and then the background write. The bytes
 * reach the callback before the write is committed, so the task still has work left after IsDone
 * turns true.
 */
#include "services/filecache/FileLoader.h"
#include <chrono>
#include <filesystem>
#include "platform/log/Log.h"

namespace Kestrel::FilesCache {

using Platform::Log;

FileLoader::FileLoader(const std::string& url, int version, std::shared_ptr<FileDatabase> database)
    : _db(database ? std::move(database) : FileDatabase::Instance()) {
    auto cached = _db->Cached(url);
    // A cached version 3 serves a request for 2. A request for 4 gets a new item, and the old
    // entry stays listed until Commit replaces it.
    if (cached && cached->Version >= version) {
        _item = cached;
    } else {
        _item = std::make_shared<FileItem>();
        _item->Url = url;
        _item->Version = version;
    }
}

FileLoader::FileLoader(std::shared_ptr<FileItem> item, std::shared_ptr<FileDatabase> database)
    : _db(database ? std::move(database) : FileDatabase::Instance()) {
    if (!item) return;
    auto cached = _db->Cached(item->Url);
    // When the cached item is chosen, its own lifetime and scrambling apply, not those of the
    // given one.
    _item = cached && cached->Version >= item->Version ? cached : std::move(item);
}

FileLoader::~FileLoader() {
    *_alive = false;
    if (_request) _request->Cancel();
    // Waits for the worker, so bytes already downloaded are still listed when the loader ends
    // early.
    if (_write.valid()) CommitWrite();
}

void FileLoader::CommitWrite() {
    // get() waits for the worker and leaves _write invalid, so each write is committed once.
    const std::string error = _write.get();
    if (!error.empty()) {
        Log::Warning("File cache: " + _item->Url + " was loaded but not kept: " + error);
    } else if (_discard) {
        if (auto path = _db->PathOf(*_item)) {
            std::error_code ec;
            std::filesystem::remove(*path, ec);
        }
    } else {
        _db->Commit(_item, true);
    }
}

void FileLoader::Discard() {
    _discard = true;
    // The flag also covers a call made before the write starts, since CommitWrite reads it at the
    // end.
    if (_write.valid() || !_item) return; // removed when the write ends
    if (_db->Cached(_item->Url) == _item) _db->Delete(_item, true);
}

void FileLoader::Finish(std::string bytes) {
    _data = std::move(bytes);
    // Set before the callback, which may ask IsDone or Data. The reference it receives points into
    // _data and lasts only as long as the loader.
    _isDone = true;
    // Held here, so that a callback which ends the loader does not end itself while it runs.
    if (auto callback = Callback) callback(*_data);
}

bool FileLoader::StartDownload() {
    if (!_db->Network()) {
        Log::Error("Url:" + _item->Url + "\nError:the file cache has no network");
        return false;
    }
    _downloaded = true;
    _request = _db->Network()->Get(_item->Url);
    return true;
}

std::function<bool()> FileLoader::Load() {
    // The task may outlive the loader (a caller's runner); it then ends at its next step.
    std::weak_ptr<bool> alive = _alive;
    // Shared, so copies of the returned function continue the same run instead of starting again.
    auto started = std::make_shared<bool>(false);
    return [this, alive, started]() -> bool {
        if (alive.expired()) return true;
        if (!*started) {
            *started = true;
            if (!_item) return true;
            // StartDownload gives true when a request is under way, while the task gives true when
            // it is finished, hence the negation.
            if (_item->File.empty()) return !StartDownload();
            if (_item->Version < 0) {
                _db->Delete(_item, true);
                // Cleared after Delete, which needs the name to find the file; the empty name
                // makes the save pick a new one.
                _item->File.clear();
                return !StartDownload();
            }
            if (!_db->FileExists(*_item)) {
                _db->Delete(_item, false);
                _item->File.clear();
                return !StartDownload();
            }
            auto bytes = _db->Load(*_item);
            if (!bytes) {
                Log::Error("File cache: cannot read the copy of " + _item->Url + "; fetching it again");
                _db->Delete(_item, true);
                _item->File.clear();
                return !StartDownload();
            }
            Finish(std::move(*bytes));
            return true;
        }
        if (_write.valid()) {
            // A zero wait only polls, so a slow disk does not hold up the frame.
            if (_write.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
            CommitWrite();
            return true;
        }
        if (!_request) return true;
        if (!_request->IsDone()) return false;
        // Moved to a local so that r stays valid if the callback destroys the loader.
        auto request = std::move(_request);
        const auto& r = request->Result();
        if (!r.Succeeded()) {
            Log::Error("Url:" + _item->Url + "\nError:" + r.Error);
            return true;
        }
        // Started before the callback: if that ends the loader, the destructor finds the write and
        // commits it.
        _write = _db->SaveInBackground(_item, r.Body);
        Finish(r.Body); // the callback may end this loader: nothing of it is touched afterwards
        return false;
    };
}

} // namespace Kestrel::FilesCache
