// The on-disk preference store: persistence, the file format, damaged files and folders.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <unistd.h>
#include "platform/prefs/SqlitePrefs.h"
#include "tests/platform/helpers/LogCapture.h"
#include "tests/platform/helpers/TempDir.h"

using namespace Platform;
using TestHelpers::LogCapture;
using TestHelpers::TempDir;
namespace fs = std::filesystem;

namespace {

// A raw connection to the store's file, as a user of the sqlite3 tool would have.
class RawDb {
public:
    // sqlite3_open creates the database when there is no file yet, which the tests that seed one
    // rely on. A handle usually comes back even on failure, so the message can be read and the
    // destructor closes it.
    explicit RawDb(const fs::path& file) {
        if (sqlite3_open(file.c_str(), &_db) != SQLITE_OK) ADD_FAILURE() << sqlite3_errmsg(_db);
    }
    ~RawDb() { sqlite3_close(_db); }
    // Runs several statements parted by semicolons, as some setups need. A failure is recorded
    // without ending the test, and SQLite's message has to be given back with sqlite3_free.
    void Exec(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << (error ? error : "?");
            sqlite3_free(error);
        }
    }
    // "kind|typeof(value)|value" of one key, or "" when the row is absent.
    std::string Row(const std::string& key) {
        // typeof shows how the value is stored, which the text alone would hide: the number 3 and
        // the text '3' both print as 3. A NULL column is spelled out, since sqlite3_column_text
        // returns a null pointer for it.
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(_db, "SELECT kind, typeof(value), value FROM prefs WHERE key = ?1", -1, &st, nullptr);
        // The length of -1 reads the key up to its first zero byte, so keys with one inside cannot
        // be looked up here.
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::string out;
        if (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < 3; ++c) {
                auto t = sqlite3_column_text(st, c);
                out += (c ? "|" : "") + std::string(t ? reinterpret_cast<const char*>(t) : "NULL");
            }
        }
        sqlite3_finalize(st);
        return out;
    }
    // Gives -1 when the query cannot run, so a file without the table is not taken for an empty
    // one.
    int Count() {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(_db, "SELECT count(*) FROM prefs", -1, &st, nullptr);
        int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
        sqlite3_finalize(st);
        return n;
    }

private:
    sqlite3* _db = nullptr;
};

// Binary mode keeps the bytes unchanged for exact comparison; a file that cannot be opened reads
// as "".
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Finds the damaged files the store has moved aside, by the start of their name. Sorted because a
// directory is listed in no set order.
std::vector<fs::path> BrokenFiles(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("prefs.sqlite3.broken-", 0) == 0) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// Opens read-only so that looking does not create or change the file; -1 means the id could not be
// read.
int ApplicationIdOf(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &st, nullptr);
    int id = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return id;
}

// Needed because == says NaN differs from itself and -0.0 equals 0.0.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class SqlitePrefsTest : public ::testing::Test {
protected:
    TempDir dir{"vaultry-prefs"};
    fs::path File() const { return dir / "prefs.sqlite3"; }
};

TEST_F(SqlitePrefsTest, ValuesSurviveReopen) {
    // SQLite turns a bound NaN into NULL, so getting the same bits back for every entry takes more
    // than storing each as a plain number.
    const float floats[] = {0.1f, -0.0f, FLT_TRUE_MIN, FLT_MAX, INFINITY, -INFINITY, NAN};
    {
        SqlitePrefs prefs(dir.Path());
        EXPECT_EQ(prefs.FilePath(), File());
        prefs.SetInt("maxOpenedLevel", 29);
        prefs.SetInt("min", INT_MIN);
        for (size_t i = 0; i < std::size(floats); ++i) prefs.SetFloat("f" + std::to_string(i), floats[i]);
        prefs.SetString("GameData", "{\"a\": [1, 2]}\n");
        prefs.SetString("nul", std::string("x\0y", 3));
        prefs.SetString(std::string("key\0with nul", 12), "v");
        prefs.SetInt("replaced", 1);
        prefs.SetString("replaced", "now text");
    } // the destructor flushes
    // Starts before the store opens, so that complaints made while loading are caught.
    LogCapture log;
    SqlitePrefs prefs(dir.Path());
    EXPECT_TRUE(log.Problems().empty());
    EXPECT_EQ(prefs.GetInt("maxOpenedLevel"), 29);
    EXPECT_EQ(prefs.GetInt("min"), INT_MIN);
    // The default 1.0f is not in the list, so a lost value cannot pass.
    for (size_t i = 0; i < std::size(floats); ++i)
        EXPECT_TRUE(SameBits(prefs.GetFloat("f" + std::to_string(i), 1.0f), floats[i])) << i;
    EXPECT_EQ(prefs.GetString("GameData"), "{\"a\": [1, 2]}\n");
    EXPECT_EQ(prefs.GetString("nul"), std::string("x\0y", 3));
    EXPECT_EQ(prefs.GetString(std::string("key\0with nul", 12)), "v");
    // The key with a zero byte inside was not cut down to "key".
    EXPECT_FALSE(prefs.HasKey("key"));
    EXPECT_EQ(prefs.GetString("replaced"), "now text");
    EXPECT_EQ(prefs.GetInt("replaced", -1), -1);
}

TEST_F(SqlitePrefsTest, FlushWritesPendingChangesInTheDocumentedFormat) {
    SqlitePrefs prefs(dir.Path());
    prefs.SetInt("level", 3);
    prefs.SetFloat("volume", 0.5f);
    prefs.SetString("name", "Ann");
    EXPECT_TRUE(prefs.HasPendingChanges());
    {
        RawDb raw(File());
        // Zero rather than -1: opening the store has already made the table, but the three values
        // are still pending.
        EXPECT_EQ(raw.Count(), 0) << "nothing reaches the file before Flush";
    }
    prefs.Flush();
    EXPECT_FALSE(prefs.HasPendingChanges());
    RawDb raw(File());
    // Kind, storage class and value, as Row joins them. 0.5 is exact in binary, so its text is
    // short and certain.
    EXPECT_EQ(raw.Row("level"), "int|integer|3");
    EXPECT_EQ(raw.Row("volume"), "float|real|0.5");
    EXPECT_EQ(raw.Row("name"), "string|text|Ann");
    EXPECT_EQ(raw.Count(), 3);
}

TEST_F(SqlitePrefsTest, DeletesArePersisted) {
    {
        SqlitePrefs prefs(dir.Path());
        prefs.SetInt("a", 1);
        prefs.SetInt("b", 2);
        prefs.SetInt("c", 3);
        prefs.SetInt("transient", 4);
        // Puts four rows into the file, so that deleting b has to remove a stored row, while d is
        // set and deleted without being written.
        prefs.Flush();
        prefs.DeleteKey("b");
        prefs.SetInt("d", 5);
        prefs.DeleteKey("d"); // set and deleted between flushes
    }
    {
        SqlitePrefs prefs(dir.Path());
        EXPECT_EQ(prefs.GetInt("a"), 1);
        EXPECT_FALSE(prefs.HasKey("b"));
        EXPECT_EQ(prefs.GetInt("c"), 3);
        EXPECT_FALSE(prefs.HasKey("d"));
        // Has to reach the file before the new value of a, or the clearing would take that too. It
        // also removes transient, which was left in the file for this.
        prefs.DeleteAll();
        prefs.SetInt("a", 10); // a key written again after DeleteAll
        prefs.SetInt("e", 6);
        prefs.DeleteKey("e");
    }
    SqlitePrefs prefs(dir.Path());
    EXPECT_EQ(prefs.GetInt("a"), 10);
    EXPECT_FALSE(prefs.HasKey("c"));
    EXPECT_FALSE(prefs.HasKey("transient"));
    EXPECT_FALSE(prefs.HasKey("e"));
    // Counts rows in the file itself, where a leftover that the store does not report would show.
    EXPECT_EQ(RawDb(File()).Count(), 1);
}

TEST_F(SqlitePrefsTest, HandSeededFileIsRead) {
    {
        RawDb raw(File());
        raw.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)");
        // The value column has no declared type, so SQLite keeps each value as written. The rows
        // test what loading tolerates: a whole number for a float, numbers as text, 3.0 for an
        // int, and a number for a string, which becomes "12".
        raw.Exec("INSERT INTO prefs VALUES ('level', 'int', 1), ('volume', 'float', 1), ('ratio', 'float', 0.25),"
                 " ('name', 'string', 'Ann'), ('textInt', 'int', '42'), ('textFloat', 'float', '-2.5'),"
                 " ('wholeReal', 'int', 3.0), ('number', 'string', 12)");
        // Rows that cannot be used: skipped one by one, never fatal.
        raw.Exec("INSERT INTO prefs VALUES ('mystery', 'bool', 1), ('huge', 'int', 1099511627776),"
                 " ('fraction', 'int', 2.5), ('junk', 'int', 'abc'), ('nothing', 'string', NULL),"
                 " ('tooBig', 'float', 1e300), ('trailing', 'int', '7x')");
    }
    LogCapture log;
    SqlitePrefs prefs(dir.Path());
    EXPECT_EQ(prefs.GetInt("level"), 1);
    EXPECT_EQ(prefs.GetFloat("volume"), 1.0f);
    EXPECT_EQ(prefs.GetFloat("ratio"), 0.25f);
    EXPECT_EQ(prefs.GetString("name"), "Ann");
    EXPECT_EQ(prefs.GetInt("textInt"), 42);
    EXPECT_EQ(prefs.GetFloat("textFloat"), -2.5f);
    EXPECT_EQ(prefs.GetInt("wholeReal"), 3);
    EXPECT_EQ(prefs.GetString("number"), "12");
    EXPECT_EQ(prefs.GetString("level", "d"), "d");

    // Reasons differ: an unknown kind, 1099511627776 (2 to the 40th) beyond int, a fraction for an
    // int, text that is no number or has more after it, NULL, and 1e300 beyond float.
    const std::vector<std::string> skipped = {"mystery", "huge", "fraction", "junk", "nothing", "tooBig", "trailing"};
    auto problems = log.Problems();
    ASSERT_EQ(problems.size(), skipped.size());
    for (const auto& key : skipped) {
        EXPECT_FALSE(prefs.HasKey(key)) << key;
        int mentions = 0;
        // The quotes are part of the search, so a key is counted where it is named, not where its
        // letters occur in other words.
        for (const auto& line : problems) mentions += line.Text.find("'" + key + "'") != std::string::npos;
        EXPECT_EQ(mentions, 1) << key;
    }
    // Bad rows cost just themselves; the file stays in place.
    EXPECT_TRUE(BrokenFiles(dir.Path()).empty());
}

// Cuts a valid database in half. The first page survives and still looks right, so the damage
// shows when the rest is read.
std::string TruncatedDatabase(const fs::path& scratch) {
    {
        RawDb raw(scratch);
        raw.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)");
        // Makes 2000 rows with 200 characters each, about 400,000 bytes, so the cut goes through
        // the rows. The connection closes before the file is read.
        raw.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
                 " INSERT INTO prefs SELECT 'key' || i, 'string', printf('%.200c', 'x') FROM n");
    }
    std::string bytes = ReadFile(scratch);
    return bytes.substr(0, bytes.size() / 2);
}

TEST_F(SqlitePrefsTest, UnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    // A constant seed makes the same noise on every run.
    std::mt19937 rng(7);
    std::string noise(4096, '\0');
    for (auto& c : noise) c = static_cast<char>(rng());
    struct Case {
        const char* Name;
        std::string Bytes;
    };
    const Case cases[] = {
        {"text", "this is not a database, just some text that happens to be here\n"},
        {"noise", noise},
        {"truncated database", TruncatedDatabase(dir / "scratch.sqlite3")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Clears what the previous case left, so that finding one broken file below means this
        // case made it.
        for (const auto& old : BrokenFiles(dir.Path())) fs::remove(old);
        WriteFile(File(), c.Bytes);
        {
            LogCapture log;
            SqlitePrefs prefs(dir.Path());
            // key1 exists in the truncated database; rows that could still be read are not taken
            // over.
            EXPECT_FALSE(prefs.HasKey("key1"));
            EXPECT_EQ(prefs.GetInt("level", 4), 4);

            auto broken = BrokenFiles(dir.Path());
            ASSERT_EQ(broken.size(), 1u);
            EXPECT_EQ(ReadFile(broken[0]), c.Bytes) << "the damaged file is kept as it was";
            ASSERT_EQ(log.Problems().size(), 1u);
            // The message must say where the damaged file went.
            EXPECT_NE(log.Problems()[0].Text.find(broken[0].string()), std::string::npos) << log.Problems()[0].Text;
            // Written into the fresh store and flushed as it closes, so reopening shows that the
            // replacement works.
            prefs.SetInt("level", 8);
        }
        LogCapture log;
        SqlitePrefs reopened(dir.Path());
        EXPECT_TRUE(log.Problems().empty());
        EXPECT_EQ(reopened.GetInt("level"), 8);
    }
}

TEST_F(SqlitePrefsTest, AnEarlierBrokenFileIsNeverOverwritten) {
    WriteFile(File(), "first broken content, long enough to be looked at by the engine");
    {
        LogCapture quiet;
        SqlitePrefs prefs(dir.Path());
    }
    WriteFile(File(), "second broken content, also long enough to be looked at by the engine");
    LogCapture log;
    { SqlitePrefs prefs(dir.Path()); }
    auto broken = BrokenFiles(dir.Path());
    ASSERT_EQ(broken.size(), 2u);
    // Compared as a set, since the order of the names need not be the order of the two openings.
    std::set<std::string> contents = {ReadFile(broken[0]), ReadFile(broken[1])};
    EXPECT_EQ(contents.count("first broken content, long enough to be looked at by the engine"), 1u);
    EXPECT_EQ(contents.count("second broken content, also long enough to be looked at by the engine"), 1u);
    ASSERT_EQ(log.Problems().size(), 1u);
}

TEST_F(SqlitePrefsTest, MalformedTableIsMovedAside) {
    // Each differs from the right table in a way that breaks loading or saving: a column absent or
    // misnamed, a wrong type, key not unique by itself, an extra column that inserts would leave
    // NULL, and a view, which can be read but not written.
    const char* schemas[] = {
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, value)",
        "CREATE TABLE prefs(name TEXT PRIMARY KEY, kind TEXT NOT NULL, value)",
        "CREATE TABLE prefs(key INTEGER PRIMARY KEY, kind TEXT NOT NULL, value)",
        "CREATE TABLE prefs(key TEXT, kind TEXT NOT NULL, value)",
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind BLOB, value)",
        "CREATE TABLE prefs(key TEXT, kind TEXT, value, PRIMARY KEY(key, kind))",
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value, extra NOT NULL)",
        "CREATE VIEW prefs AS SELECT 'level' AS key, 'int' AS kind, 5 AS value",
    };
    for (const char* schema : schemas) {
        SCOPED_TRACE(schema);
        for (const auto& old : BrokenFiles(dir.Path())) fs::remove(old);
        fs::remove(File());
        // The temporary connection closes at the end of this statement, before the store opens the
        // file.
        RawDb(File()).Exec(schema);
        {
            LogCapture log;
            SqlitePrefs prefs(dir.Path());
            EXPECT_FALSE(prefs.HasKey("level"));
            EXPECT_EQ(BrokenFiles(dir.Path()).size(), 1u);
            ASSERT_EQ(log.Problems().size(), 1u);
            prefs.SetInt("level", 2);
        }
        EXPECT_EQ(RawDb(File()).Row("level"), "int|integer|2") << "the fresh file has the right table";
    }
}

TEST_F(SqlitePrefsTest, TableWithColumnsInAnotherOrderIsAcceptedAndMarkedAsTheGames) {
    {
        RawDb raw(File());
        // Columns are matched by name, and types without regard to case.
        raw.Exec("CREATE TABLE prefs(kind text not null, value, key text primary key)");
        raw.Exec("INSERT INTO prefs(key, kind, value) VALUES ('level', 'int', 6)");
    }
    LogCapture log;
    {
        SqlitePrefs prefs(dir.Path());
        EXPECT_EQ(prefs.GetInt("level"), 6);
        prefs.SetInt("level", 7);
    }
    EXPECT_TRUE(log.Problems().empty());
    EXPECT_TRUE(BrokenFiles(dir.Path()).empty());
    EXPECT_EQ(RawDb(File()).Row("level"), "int|integer|7");
    // The file was made without this id, so the store has marked it on accepting it.
    EXPECT_EQ(ApplicationIdOf(File()), SqlitePrefs::ApplicationId);
}

TEST_F(SqlitePrefsTest, AnotherApplicationsDatabaseIsMovedAsideUntouched) {
    // Three signs of a foreign file: another table beside a usable prefs, an application id that
    // is not the store's, and no prefs table at all.
    const char* setups[] = {
        "CREATE TABLE notes(text); CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
        " INSERT INTO prefs VALUES ('level', 'int', 6)",
        "PRAGMA application_id=1234; CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
        " INSERT INTO prefs VALUES ('level', 'int', 6)",
        "CREATE TABLE accounts(name, balance); INSERT INTO accounts VALUES ('ann', 10)",
    };
    for (const char* setup : setups) {
        SCOPED_TRACE(setup);
        for (const auto& old : BrokenFiles(dir.Path())) fs::remove(old);
        fs::remove(File());
        RawDb(File()).Exec(setup);
        // Taken before the store sees the file, to compare byte for byte after the move.
        const std::string before = ReadFile(File());
        {
            LogCapture log;
            SqlitePrefs prefs(dir.Path());
            EXPECT_FALSE(prefs.HasKey("level"));
            ASSERT_EQ(log.Problems().size(), 1u);
            EXPECT_NE(log.Problems()[0].Text.find("another application"), std::string::npos) << log.Problems()[0].Text;
            prefs.SetInt("level", 2);
        }
        auto moved = BrokenFiles(dir.Path());
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(ReadFile(moved[0]), before) << "not switched to another journal, no table added";
        EXPECT_EQ(RawDb(File()).Row("level"), "int|integer|2");
    }
}

TEST_F(SqlitePrefsTest, EmptyFileIsMovedAsideWithAMessage) {
    // SQLite itself takes a zero-length file for a new database without complaint, so the store
    // has to notice it and say so.
    WriteFile(File(), "");
    LogCapture log;
    {
        SqlitePrefs prefs(dir.Path());
        prefs.SetInt("level", 3);
    }
    EXPECT_EQ(BrokenFiles(dir.Path()).size(), 1u);
    ASSERT_EQ(log.Problems().size(), 1u);
    EXPECT_NE(log.Problems()[0].Text.find("empty"), std::string::npos) << log.Problems()[0].Text;
    EXPECT_EQ(SqlitePrefs(dir.Path()).GetInt("level"), 3);
}

TEST_F(SqlitePrefsTest, OneStorePerFolderAtATime) {
    {
        SqlitePrefs first(dir.Path());
        first.SetInt("level", 9);
        first.Flush();
        // The constructor must throw while first is open. The message names the folder and the
        // process holding it, here this very process.
        try {
            SqlitePrefs second(dir.Path());
            ADD_FAILURE() << "a second store opened";
        } catch (const PrefsInUse& e) {
            EXPECT_NE(std::string(e.what()).find(dir.Path().string()), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(std::to_string(getpid())), std::string::npos) << e.what();
        }
        EXPECT_EQ(first.GetInt("level"), 9) << "the first store is unharmed";
    }
    // The temporary store can open because first was destroyed at the end of the block.
    EXPECT_EQ(SqlitePrefs(dir.Path()).GetInt("level"), 9) << "free again once the first closed";
}

TEST_F(SqlitePrefsTest, FlushWritesOnlyTheKeysThatChanged) {
    {
        SqlitePrefs prefs(dir.Path());
        prefs.SetInt("level", 1);
        prefs.SetInt("group", 2);
    }
    SqlitePrefs prefs(dir.Path());
    // The file now says 10 while the open store still holds 1. If Flush wrote every key, level
    // would go back to 1.
    RawDb(File()).Exec("UPDATE prefs SET value = 10 WHERE key = 'level'"); // written behind its back
    prefs.SetInt("group", 3);
    prefs.Flush();
    EXPECT_EQ(RawDb(File()).Row("level"), "int|integer|10");
    EXPECT_EQ(RawDb(File()).Row("group"), "int|integer|3");
}

TEST_F(SqlitePrefsTest, AFileLeftHalfMadeByAKilledRunIsDiscarded) {
    // What a run stopped while making a new store can leave behind. There is no prefs.sqlite3
    // beside it, so the store has to be made anew.
    fs::path fresh = dir / "prefs.sqlite3.new";
    WriteFile(fresh, "half");
    {
        LogCapture log;
        SqlitePrefs prefs(dir.Path());
        prefs.SetInt("level", 4);
        // Such a leftover holds no data of the user's, so it goes without a message.
        EXPECT_TRUE(log.Problems().empty());
    }
    EXPECT_FALSE(fs::exists(fresh));
    EXPECT_EQ(ApplicationIdOf(File()), SqlitePrefs::ApplicationId);
    EXPECT_EQ(SqlitePrefs(dir.Path()).GetInt("level"), 4);
}

TEST_F(SqlitePrefsTest, MissingDataFolderIsCreated) {
    // None of the three levels exists; the store creates them before its file.
    fs::path nested = dir / "a" / "b" / "c";
    {
        SqlitePrefs prefs(nested);
        prefs.SetString("k", "v");
    }
    EXPECT_TRUE(fs::is_regular_file(nested / "prefs.sqlite3"));
    EXPECT_EQ(SqlitePrefs(nested).GetString("k"), "v");
}

TEST_F(SqlitePrefsTest, UnusableLocationIsAnErrorNamingThePath) {
    WriteFile(dir / "plain-file", "x");
    fs::create_directory(File()); // the store's file name taken by a folder
    // A plain file stands where a folder is needed, once as the parent and once as the folder
    // itself.
    const fs::path folders[] = {dir / "plain-file" / "sub", dir / "plain-file"};
    for (const auto& folder : folders) {
        SCOPED_TRACE(folder.string());
        try {
            SqlitePrefs prefs(folder);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(folder.string()), std::string::npos) << e.what();
        }
    }
    try {
        LogCapture log;
        // The folder is usable this time, but a directory holds the store's file name, so the
        // message must name that full path.
        SqlitePrefs prefs(dir.Path());
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(File().string()), std::string::npos) << e.what();
    }
    EXPECT_TRUE(fs::is_directory(File())) << "what is in the way is not moved";
    // Moving aside is for damaged or foreign files; a directory is left where it is.
    EXPECT_TRUE(BrokenFiles(dir.Path()).empty());
}

} // namespace
