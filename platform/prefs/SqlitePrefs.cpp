/*
 * Keeps the preferences in memory and persists them in an SQLite file under an exclusive folder
 * lock. The constructor locks the folder, builds the file if there is none, connects and loads the
 * rows into _values; content it cannot use is moved aside once and the opening repeated. Reads are
 * answered from _values alone. A write changes _values at once and records itself in _pending,
 * with _clearAll marking a full wipe that comes before those changes. Flush turns both into one
 * transaction and clears them after the commit, so a failed flush can be repeated.
 */
#include "platform/prefs/SqlitePrefs.h"
#include <sqlite3.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <cctype>
#include <charconv>
#include <cmath>
#include <ctime>
#include <limits>
#include <set>
#include <stdexcept>
#include <variant>
#include "platform/log/Log.h"

namespace Platform {
namespace {

constexpr const char* KindInt = "int";
constexpr const char* KindFloat = "float";
constexpr const char* KindString = "string";

// The file's content cannot be used (not a database, damaged, wrong table): it is moved aside.
// Every other failure (permissions, locks, I/O) is the caller's problem and leaves the file alone.
struct BrokenFile : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Owns one prepared statement and finalises it on scope exit. sqlite3_close refuses a connection
// with live statements, so a Statement must be gone before Close; block scopes and stack unwinding
// see to that. The constructor does not throw, so callers check Prepared() before binding or
// stepping.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        _rc = sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr);
    }
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Prepared() const { return _rc == SQLITE_OK; }
    int PrepareCode() const { return _rc; }
    sqlite3_stmt* Get() const { return _stmt; }
    void BindText(int index, const std::string& text) {
        sqlite3_bind_text(_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    int Step() { return sqlite3_step(_stmt); }
    void Reset() {
        // A reset keeps the bound values, so they are cleared separately before the statement is
        // used for the next key.
        sqlite3_reset(_stmt);
        sqlite3_clear_bindings(_stmt);
    }
    std::string Text(int column) const {
        // The text must be fetched before its size, because sqlite3_column_bytes then reports the
        // size of the converted text. Using that size keeps embedded zero bytes; NULL becomes an
        // empty string.
        auto data = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, column));
        int size = sqlite3_column_bytes(_stmt, column);
        return data ? std::string(data, static_cast<size_t>(size)) : std::string();
    }

private:
    sqlite3_stmt* _stmt = nullptr;
    int _rc;
};

std::string Quoted(const std::filesystem::path& p) { return "\"" + p.string() + "\""; }

bool IsBrokenCode(int rc) {
    // Extended codes carry the primary code in the low byte: 779 (SQLITE_CORRUPT_INDEX) & 0xff =
    // 11 (SQLITE_CORRUPT).
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Raises BrokenFile for content problems and runtime_error for everything else.
[[noreturn]] void Fail(sqlite3* db, int rc, const std::string& what) {
    std::string message = what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    if (IsBrokenCode(rc)) throw BrokenFile(message);
    throw std::runtime_error(message);
}

// Runs a statement that takes no parameters, discarding rows.
void Exec(sqlite3* db, const char* sql) {
    Statement st(db, sql);
    if (!st.Prepared()) Fail(db, st.PrepareCode(), sql);
    int rc;
    while ((rc = st.Step()) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) Fail(db, rc, sql);
}

std::string Upper(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

template <class T>
bool ParseAll(const std::string& text, T& out) {
    auto end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && !text.empty();
}

bool ToInt(std::int64_t v, int& out) {
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

// Reads column `column` of the current row as the given kind; false when the value does not fit it.
bool Decode(const Statement& st, int column, const std::string& kind, MemoryPrefs::Value& out) {
    sqlite3_stmt* s = st.Get();
    int type = sqlite3_column_type(s, column);
    if (kind == KindInt) {
        int v = 0;
        bool ok = false;
        if (type == SQLITE_INTEGER) {
            ok = ToInt(sqlite3_column_int64(s, column), v);
        } else if (type == SQLITE_FLOAT) {
            double d = sqlite3_column_double(s, column);
            // A whole number in range is accepted: 3.0 becomes 3, while 3.5, NaN and infinities
            // are refused. The range is checked before the cast, which would be undefined outside
            // it.
            ok = std::trunc(d) == d && d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max();
            if (ok) v = static_cast<int>(d);
        } else if (type == SQLITE_TEXT) {
            std::int64_t wide = 0;
            ok = ParseAll(st.Text(column), wide) && ToInt(wide, v);
        }
        if (ok) out = v;
        return ok;
    }
    if (kind == KindFloat) {
        double d = 0;
        bool ok = false;
        if (type == SQLITE_INTEGER) {
            d = static_cast<double>(sqlite3_column_int64(s, column));
            ok = true;
        } else if (type == SQLITE_FLOAT) {
            d = sqlite3_column_double(s, column);
            ok = true;
        } else if (type == SQLITE_TEXT) {
            ok = ParseAll(st.Text(column), d); // also "nan", "inf", "-inf" as written for non-finite values
        }
        // A finite double beyond the float range, such as 1e39, is refused since a float could not
        // hold it; NaN and infinities pass.
        if (ok && std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) ok = false;
        if (ok) out = static_cast<float>(d);
        return ok;
    }
    // string
    if (type == SQLITE_NULL) return false;
    out = st.Text(column);
    return true;
}

// Fills parameters 2 (kind) and 3 (value) of the upsert; Flush binds the key as parameter 1. The
// variant's type picks the kind, and Decode uses that kind to read the value back.
void BindValue(Statement& st, const MemoryPrefs::Value& v) {
    sqlite3_stmt* s = st.Get();
    if (auto i = std::get_if<int>(&v)) {
        sqlite3_bind_text(s, 2, KindInt, -1, SQLITE_STATIC);
        sqlite3_bind_int64(s, 3, *i);
    } else if (auto f = std::get_if<float>(&v)) {
        sqlite3_bind_text(s, 2, KindFloat, -1, SQLITE_STATIC);
        if (std::isfinite(*f)) {
            sqlite3_bind_double(s, 3, static_cast<double>(*f));
        } else {
            // SQLite turns NaN into NULL; keep non-finite values as text so they survive.
            const char* text = std::isnan(*f) ? "nan" : (*f > 0 ? "inf" : "-inf");
            sqlite3_bind_text(s, 3, text, -1, SQLITE_STATIC);
        }
    } else {
        sqlite3_bind_text(s, 2, KindString, -1, SQLITE_STATIC);
        const auto& str = std::get<std::string>(v);
        // An empty string has a non-null data(), so it is stored as empty text and not as NULL,
        // which Decode would reject.
        sqlite3_bind_text(s, 3, str.data(), static_cast<int>(str.size()), SQLITE_TRANSIENT);
    }
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

bool Exists(const std::filesystem::path& p) {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link also counts as existing and its
    // name as taken.
    return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

} // namespace

// Takes the lock before touching the store's file, then opens it. A BrokenFile error leads to one
// move aside and a second attempt; any other error, or a second broken file, ends construction
// with the store closed and unlocked. Failures in Lock leave directly, so PrefsInUse reaches the
// caller with its type.
SqlitePrefs::SqlitePrefs(const std::filesystem::path& dataFolder) {
    std::error_code ec;
    std::filesystem::create_directories(dataFolder, ec);
    std::error_code ignored;
    if (!ec && !std::filesystem::is_directory(dataFolder, ignored)) ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) {
        throw std::runtime_error("Cannot create the preferences folder " + Quoted(dataFolder) + ": " + ec.message());
    }
    _path = dataFolder / FileName;
    Lock(dataFolder);

    auto open = [this] {
        std::error_code sizeError;
        // SQLite would take a zero-byte file for a valid empty database, so it has to be caught
        // before Connect.
        if (std::filesystem::is_regular_file(_path, sizeError) && std::filesystem::file_size(_path, sizeError) == 0 &&
            !sizeError) {
            // Never made by this store (it builds files aside): something else truncated it.
            throw BrokenFile("the file is empty");
        }
        if (!Exists(_path)) CreateFresh();
        Connect();
        Load();
    };
    try {
        try {
            open();
            return;
        } catch (const BrokenFile& broken) {
            Close();
            // Load may have stored some rows before it hit the damage; the fresh store must not
            // keep them.
            _values.clear();
            MoveAside(broken.what());
        }
        open();
    } catch (const std::exception& e) {
        // No destructor runs when a constructor throws, so the connection and the lock are
        // released here.
        Close();
        ::close(_lockFd);
        _lockFd = -1;
        std::string what = e.what();
        if (what.rfind("Cannot ", 0) == 0) throw std::runtime_error(what);
        throw std::runtime_error("Cannot open the preferences file " + Quoted(_path) + ": " + what);
    }
}

SqlitePrefs::~SqlitePrefs() {
    try {
        Flush();
    } catch (...) {
        // Flush logs its own failures; a destructor must not throw.
    }
    Close();
    if (_lockFd >= 0) ::close(_lockFd);
}

// Holds an flock on a separate file for the store's lifetime. The kernel drops the lock when the
// process ends, so a lock file left by a crash does not block the next start. O_CLOEXEC keeps
// executed programs from inheriting the descriptor, which would keep the lock alive.
void SqlitePrefs::Lock(const std::filesystem::path& dataFolder) {
    const std::filesystem::path lockPath = dataFolder / LockName;
    _lockFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (_lockFd < 0) {
        throw std::runtime_error("Cannot write in the preferences folder " + Quoted(dataFolder) + ": " +
                                 std::strerror(errno));
    }
    if (flock(_lockFd, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        char holder[32] = {};
        ssize_t n = pread(_lockFd, holder, sizeof holder - 1, 0);
        ::close(_lockFd);
        _lockFd = -1;
        if (error == EWOULDBLOCK) {
            std::string pid = n > 0 ? std::string(holder, static_cast<size_t>(n)) : std::string("?");
            while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
            throw PrefsInUse("The preferences in " + Quoted(dataFolder) + " are in use by another process (pid " +
                             pid + ")");
        }
        throw std::runtime_error("Cannot lock " + Quoted(lockPath) + ": " + std::strerror(error));
    }
    // The holder's pid, for the message a second instance prints.
    std::string pid = std::to_string(getpid()) + "\n";
    // Truncating first removes a longer pid of an earlier holder: writing "42" over "12345" would
    // otherwise leave "45" on a second line.
    if (ftruncate(_lockFd, 0) == 0 && pwrite(_lockFd, pid.data(), pid.size(), 0) < 0) {
        // Only the message loses the pid.
    }
}

// Order matters: fill and close the database, sync the file, rename it, then sync the folder. A
// rename before the file sync could leave the name pointing at incomplete content after a power
// loss, and the folder sync makes the new name itself durable.
void SqlitePrefs::CreateFresh() {
    // Built aside and renamed into place: the file under the store's name is always complete.
    std::filesystem::path fresh = _path;
    fresh += ".new";
    std::error_code ec;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        std::filesystem::path leftover = fresh;
        leftover += suffix;
        std::filesystem::remove(leftover, ec); // from a run killed while creating
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(fresh.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    try {
        if (rc != SQLITE_OK) Fail(db, rc, "creating " + Quoted(fresh));
        Exec(db, ("PRAGMA application_id=" + std::to_string(ApplicationId)).c_str());
        Exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)");
    } catch (...) {
        sqlite3_close(db);
        std::filesystem::remove(fresh, ec);
        throw;
    }
    sqlite3_close(db);
    int fd = ::open(fresh.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        ::close(fd);
    }
    std::filesystem::rename(fresh, _path, ec);
    if (ec) {
        std::filesystem::remove(fresh, ec);
        throw std::runtime_error("Cannot create the preferences file " + Quoted(_path) + ": " + ec.message());
    }
    int dir = ::open(_path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        ::close(dir);
    }
}

void SqlitePrefs::Connect() {
    // Without SQLITE_OPEN_CREATE a missing file is an error and not a silently created empty
    // database. Failures here are thrown as plain runtime_error, so Connect never causes the file
    // to be moved aside.
    int rc = sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc);
        Close();
        throw std::runtime_error("Cannot open the preferences file " + Quoted(_path) + ": " + message);
    }
    // SQLite falls back to read-only access when the file cannot be opened for writing, so success
    // above does not prove that Flush could write.
    if (sqlite3_db_readonly(_db, "main") == 1) {
        Close();
        throw std::runtime_error("Cannot open the preferences file " + Quoted(_path) + ": it is read-only");
    }
    sqlite3_extended_result_codes(_db, 1);
    // The folder lock binds only programs that take it; another SQLite client may hold the
    // database, so a blocked call waits up to 2 seconds before failing.
    sqlite3_busy_timeout(_db, 2000);
}

// Checks the file with queries first, then switches it to the log, reads the rows into _values and
// stamps the application id last, so a foreign file is neither switched nor stamped. The checks
// sit in blocks of their own because an unfinished read on the same connection would keep the
// journal mode from changing.
void SqlitePrefs::Load() {
    {
        Statement check(_db, "PRAGMA quick_check");
        if (!check.Prepared()) Fail(_db, check.PrepareCode(), "integrity check");
        int rc = check.Step();
        if (rc != SQLITE_ROW) Fail(_db, rc, "integrity check");
        std::string verdict = check.Text(0);
        if (verdict != "ok") throw BrokenFile("integrity check: " + verdict);
    }

    // SQLite reports 0 when no id was ever set, so 0 is accepted here and stamped below once the
    // checks pass.
    int applicationId = 0;
    {
        Statement id(_db, "PRAGMA application_id");
        if (!id.Prepared()) Fail(_db, id.PrepareCode(), "reading the application id");
        int rc = id.Step();
        if (rc != SQLITE_ROW) Fail(_db, rc, "reading the application id");
        applicationId = sqlite3_column_int(id.Get(), 0);
    }
    if (applicationId != 0 && applicationId != ApplicationId)
        throw BrokenFile("another application's database (application id " + std::to_string(applicationId) + ")");
    {
        // Anything beside the game's table (and SQLite's own index of its key) is someone else's.
        Statement all(_db, "SELECT type, name FROM sqlite_master WHERE name <> 'prefs' AND name NOT LIKE 'sqlite_%'");
        if (!all.Prepared()) Fail(_db, all.PrepareCode(), "reading the schema");
        int rc = all.Step();
        if (rc == SQLITE_ROW)
            throw BrokenFile("another application's database (it holds the " + all.Text(0) + " '" + all.Text(1) + "')");
        if (rc != SQLITE_DONE) Fail(_db, rc, "reading the schema");
    }

    std::string type;
    {
        Statement find(_db, "SELECT type FROM sqlite_master WHERE name = ?1");
        if (!find.Prepared()) Fail(_db, find.PrepareCode(), "reading the schema");
        find.BindText(1, "prefs");
        int rc = find.Step();
        if (rc == SQLITE_ROW) type = find.Text(0);
        else if (rc != SQLITE_DONE) Fail(_db, rc, "reading the schema");
    }
    // A file of an earlier version of the game, or an empty database, is made the game's own once
    // it proved usable.
    const std::string stamp = "PRAGMA application_id=" + std::to_string(ApplicationId);
    // A write-ahead log without a sync at every commit: a kill keeps every committed flush, an
    // interrupted one is discarded on the next open, and a flush costs no disk wait (it happens
    // while a level loads and when it completes). Only a file known to be the game's is switched.
    auto useLog = [this] {
        Exec(_db, "PRAGMA journal_mode=WAL");
        Exec(_db, "PRAGMA synchronous=NORMAL");
    };
    if (type.empty()) {
        useLog();
        Exec(_db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)");
        if (applicationId == 0) Exec(_db, stamp.c_str());
        return;
    }
    const std::string expected = "expected prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)";
    if (type != "table") throw BrokenFile("'prefs' is a " + type + ", " + expected);
    {
        Statement info(_db, "PRAGMA table_info(prefs)");
        if (!info.Prepared()) Fail(_db, info.PrepareCode(), "reading the table");
        std::set<std::string> seen;
        int rc;
        while ((rc = info.Step()) == SQLITE_ROW) {
            std::string name = Upper(info.Text(1));
            std::string declared = Upper(info.Text(2));
            int pk = sqlite3_column_int(info.Get(), 5);
            // pk is the column's place in the primary key, starting at 1, and 0 outside it. Names
            // and types are compared in upper case; column order and the type of value do not
            // matter, since the queries name their columns.
            bool ok = (name == "KEY" && declared == "TEXT" && pk == 1) ||
                      (name == "KIND" && declared == "TEXT" && pk == 0) || (name == "VALUE" && pk == 0);
            if (!ok) throw BrokenFile("column '" + info.Text(1) + "' does not fit, " + expected);
            seen.insert(name);
        }
        if (rc != SQLITE_DONE) Fail(_db, rc, "reading the table");
        if (seen.size() != 3) throw BrokenFile("the table lacks columns, " + expected);
    }

    useLog();
    Statement rows(_db, "SELECT key, kind, value FROM prefs");
    if (!rows.Prepared()) Fail(_db, rows.PrepareCode(), "reading the rows");
    int rc;
    while ((rc = rows.Step()) == SQLITE_ROW) {
        // SQLite allows NULL in a TEXT PRIMARY KEY, so such a row can exist.
        if (sqlite3_column_type(rows.Get(), 0) == SQLITE_NULL) {
            Log::Warning("Preferences: skipped a row without a key in " + Quoted(_path));
            continue;
        }
        std::string key = rows.Text(0);
        std::string kind = rows.Text(1);
        // A NULL kind arrives as empty text and is skipped here too. Skipped rows stay in the
        // table until a flush replaces or deletes them.
        if (kind != KindInt && kind != KindFloat && kind != KindString) {
            Log::Warning("Preferences: skipped key '" + key + "' of unknown kind '" + kind + "' in " + Quoted(_path));
            continue;
        }
        Value value;
        if (!Decode(rows, 2, kind, value)) {
            Log::Warning("Preferences: skipped key '" + key + "' whose value is not a valid " + kind + " in " +
                         Quoted(_path));
            continue;
        }
        _values[key] = std::move(value);
    }
    if (rc != SQLITE_DONE) Fail(_db, rc, "reading the rows");
    if (applicationId == 0) Exec(_db, stamp.c_str());
}

// Requires a closed connection. Renames the database first and its companions after it, with the
// same new base name, so SQLite can still match them to the moved file. A failed main rename
// throws and leaves the original in place.
void SqlitePrefs::MoveAside(const std::string& problem) {
    std::filesystem::path base = _path;
    base += ".broken-" + Timestamp();
    std::filesystem::path target = base;
    // rename would silently replace an existing target, so a taken name gets -1, -2 and so on.
    for (int n = 1; Exists(target); ++n) {
        target = base;
        target += "-" + std::to_string(n);
    }
    std::error_code ec;
    std::filesystem::rename(_path, target, ec);
    if (ec) {
        throw std::runtime_error("Cannot move the damaged preferences file " + Quoted(_path) + " aside: " +
                                 ec.message());
    }
    // A journal left beside the damaged file belongs to it, not to the fresh one.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::filesystem::path companion = _path;
        companion += suffix;
        if (!Exists(companion)) continue;
        std::filesystem::path moved = target;
        moved += suffix;
        std::filesystem::rename(companion, moved, ec);
        if (ec) std::filesystem::remove(companion, ec);
    }
    Log::Error("Preferences file " + Quoted(_path) + " is unreadable (" + problem + "); moved it to " +
               Quoted(target) + " and started with empty preferences");
}

void SqlitePrefs::Close() {
    if (_db) sqlite3_close(_db);
    _db = nullptr;
}

template <class T>
T SqlitePrefs::Get(const std::string& key, const T& d) const {
    auto it = _values.find(key);
    if (it == _values.end()) return d;
    // get_if gives null when the key holds another kind, so GetFloat on a stored int returns the
    // default without converting.
    if (auto p = std::get_if<T>(&it->second)) return *p;
    return d;
}

int SqlitePrefs::GetInt(const std::string& key, int d) const { return Get<int>(key, d); }
float SqlitePrefs::GetFloat(const std::string& key, float d) const { return Get<float>(key, d); }
std::string SqlitePrefs::GetString(const std::string& key, const std::string& d) const {
    return Get<std::string>(key, d);
}

void SqlitePrefs::Set(const std::string& key, Value value) {
    // Copied before the move below empties value. The map keeps one entry per key, so setting a
    // key twice before a flush writes only the last value.
    _pending[key] = value;
    _values[key] = std::move(value);
}
void SqlitePrefs::SetInt(const std::string& key, int v) { Set(key, v); }
void SqlitePrefs::SetFloat(const std::string& key, float v) { Set(key, v); }
void SqlitePrefs::SetString(const std::string& key, const std::string& v) { Set(key, v); }
bool SqlitePrefs::HasKey(const std::string& key) const { return _values.count(key) != 0; }

void SqlitePrefs::DeleteKey(const std::string& key) {
    _values.erase(key);
    if (_clearAll) _pending.erase(key); // the table is emptied anyway
    else _pending[key] = std::nullopt;
}

// Earlier pending changes are dropped because the wipe covers them. DeleteAll followed by
// SetInt("a", 1) leaves _clearAll set and one pending entry, so Flush empties the table and then
// inserts a.
void SqlitePrefs::DeleteAll() {
    _values.clear();
    _pending.clear();
    _clearAll = true;
}

// Writes the pending changes in one transaction, so the table takes either all of them or none.
// Failures are logged and not thrown; _pending and _clearAll then stay as they are for the next
// Flush or the destructor's last try.
void SqlitePrefs::Flush() {
    if (!_db || !HasPendingChanges()) return;
    try {
        // IMMEDIATE takes the write lock now, so a competing writer fails the flush before any
        // change. Nothing needs rolling back then, hence the inner try starts after this line.
        Exec(_db, "BEGIN IMMEDIATE");
        try {
            if (_clearAll) Exec(_db, "DELETE FROM prefs");
            Statement upsert(_db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)");
            Statement erase(_db, "DELETE FROM prefs WHERE key = ?1");
            if (!upsert.Prepared()) Fail(_db, upsert.PrepareCode(), "preparing a write");
            if (!erase.Prepared()) Fail(_db, erase.PrepareCode(), "preparing a delete");
            for (const auto& [key, value] : _pending) {
                Statement& st = value ? upsert : erase;
                st.BindText(1, key);
                if (value) BindValue(st, *value);
                int rc = st.Step();
                if (rc != SQLITE_DONE) Fail(_db, rc, "writing '" + key + "'");
                st.Reset();
            }
            Exec(_db, "COMMIT");
        } catch (...) {
            // Unwinding has already finalised the two statements. The result is ignored, as SQLite
            // may have rolled back by itself after some errors, and the first error is the one to
            // report.
            sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("Preferences: flush failed, changes kept for the next flush: ") + e.what());
        return;
    }
    if (DebugLog::Enabled()) {
        // Written once the commit returned: what a crash from here on may no longer lose.
        std::string line = "Preferences: committed";
        if (_clearAll) line += " (all deleted)";
        for (const auto& [key, value] : _pending) {
            line += " " + key + "=";
            if (!value) line += "(deleted)";
            else if (auto i = std::get_if<int>(&*value)) line += std::to_string(*i);
            else if (auto f = std::get_if<float>(&*value)) line += std::to_string(*f);
            else line += "\"" + std::get<std::string>(*value) + "\"";
        }
        DebugLog::Write(line);
    }
    // Reached only after a successful commit, and placed after the debug line, which still reads
    // both.
    _pending.clear();
    _clearAll = false;
}

} // namespace Platform
