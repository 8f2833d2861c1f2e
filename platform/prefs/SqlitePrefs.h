#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include "platform/prefs/Prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Platform {

// The preference store on disk: one SQLite file "prefs.sqlite3" in the data folder, marked as the
// game's with PRAGMA application_id, holding the one table
//   prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)   -- kind is 'int', 'float' or 'string'
// Everything is read into memory when the store opens; reads and writes go to that cache, and
// Flush() writes only the keys changed since the last flush, in one transaction. The file runs
// with a write-ahead log and synchronous=NORMAL: a commit is not synced, yet a process killed at
// any moment keeps every flush that returned (the log lives in the system's page cache) and the
// next open discards a half-written one; only a power loss may lose the last few flushes, never
// the file. The destructor flushes.
//
// One store per data folder at a time: "prefs.lock" beside the file is held (flock) while the
// store is open, and a second store on the same folder raises PrefsInUse. A new file is built as
// "prefs.sqlite3.new" and renamed into place, so a kill while creating it leaves no half-made file.
//
// A file that is not a database, is damaged, is empty, belongs to another application (another
// application id, or tables other than the game's) or whose table has the wrong shape is moved
// aside as "prefs.sqlite3.broken-YYYYMMDD-HHMMSS[-N]" with one engine-log error naming the new
// file, and the store starts empty. Rows of an unknown kind or with an unreadable value are skipped
// with a log warning. A missing data folder is created; one that cannot be created or opened for
// writing raises std::runtime_error naming the path. Main thread only.
class PrefsInUse : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SqlitePrefs : public IPrefs {
public:
    static constexpr const char* FileName = "prefs.sqlite3";
    static constexpr const char* LockName = "prefs.lock";
    // "Vltr": marks the game's own files.
    static constexpr int ApplicationId = 0x566c7472;

    explicit SqlitePrefs(const std::filesystem::path& dataFolder);
    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    // Writes pending changes. A failed write is logged as an error and kept pending for the next Flush.
    void Flush() override;

    const std::filesystem::path& FilePath() const { return _path; }
    bool HasPendingChanges() const { return _clearAll || !_pending.empty(); }

private:
    using Value = MemoryPrefs::Value;

    void Lock(const std::filesystem::path& dataFolder);
    void CreateFresh();
    void Connect();
    void Load();
    void MoveAside(const std::string& problem);
    void Close();
    void Set(const std::string& key, Value value);
    template <class T>
    T Get(const std::string& key, const T& d) const;

    std::filesystem::path _path;
    sqlite3* _db = nullptr;
    std::map<std::string, Value> _values;
    std::map<std::string, std::optional<Value>> _pending; // none: delete the row
    bool _clearAll = false;
    int _lockFd = -1;
};

} // namespace Platform
