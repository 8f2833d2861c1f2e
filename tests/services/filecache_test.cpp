// The download cache against a loopback server: versions, lifetimes, files removed or damaged by
// hand, failed downloads, and an index from disk that is trusted for nothing.
#include <gtest/gtest.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include "platform/core/JsonText.h"
#include "services/filecache/FileDatabase.h"
#include "services/filecache/FileLoader.h"
#include "tests/platform/helpers/LogCapture.h"
#include "tests/platform/helpers/NetWorld.h"
#include "tests/platform/helpers/TempDir.h"

using namespace Kestrel::FilesCache;
using TestHelpers::LoopbackHttpServer;
using TestHelpers::NetWorld;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are on disk, which the byte-by-byte comparison of the index
// depends on. A file that can't be opened reads as an empty string.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Gives each test its own temporary folder, HTTP client, adjustable clock and loopback server,
// with a database on top. The database is created in the constructor, after the members its
// settings draw on. Changing body alters later downloads, so the text a load returns tells whether
// it came from disk or from the network.
struct CacheWorld {
    TestHelpers::LogCapture log;
    TestHelpers::TempDir dir{"vaultry-cache"};
    NetWorld net;
    std::int64_t now = 13'400'000'000; // seconds since 1601
    // Counts only the replies made from body. The paths /missing, /broken and /huge return earlier
    // and leave it unchanged.
    std::atomic<int> served{0};
    std::string body = "picture bytes v1";
    LoopbackHttpServer server{[this](const std::string& head) {
        const auto path = LoopbackHttpServer::PathOf(head);
        if (path == "/missing") return LoopbackHttpServer::Response(404, "Not Found", "gone");
        if (path == "/broken") return LoopbackHttpServer::Response(500, "Oops", "");
        if (path == "/huge") return LoopbackHttpServer::Response(200, "OK", std::string(100 * 1024, 'z'));
        ++served;
        return LoopbackHttpServer::Response(200, "OK", body + " " + path);
    }};
    std::shared_ptr<FileDatabase> db;

    // Each call describes the same folder and the same application, so databases opened one after
    // another find the same index. Now reads the member through this, so advancing now also
    // affects a database that is already open.
    FileDatabase::Settings Settings() {
        FileDatabase::Settings s;
        s.PersistentDataPath = dir.Path();
        s.ApplicationIdentifier = "com.vaultry.game";
        s.CompanyName = "Vaultry";
        s.ProductName = "Vaultry";
        s.Http = net.http;
        s.Now = [this] { return now; };
        return s;
    }
    CacheWorld() { Reopen(); }
    // Acts as a restart: the new database knows only what it reads from disk. Items obtained from
    // the old one no longer reflect the state of db and have to be looked up again.
    void Reopen() { db = std::make_shared<FileDatabase>(Settings()); }

    // Runs a loader to its end; the bytes it called back with, if any.
    std::optional<std::string> Load(const std::string& path, int version, FileLoader** out = nullptr) {
        auto loader = std::make_unique<FileLoader>(server.Url(path), version, db);
        std::optional<std::string> got;
        loader->Callback = [&](const std::string& b) { got = b; };
        auto step = loader->Load();
        bool finished = false;
        // The client has to be polled for the transfer to advance, and then the loader's step gets
        // its turn. Once step has reported the end it isn't called again, even if the loop goes
        // round once more.
        NetWorld::Until([&] {
            net.http->Poll();
            if (!finished) finished = step();
        }, [&] { return finished; });
        EXPECT_TRUE(finished) << path;
        // Reaching the end isn't the same as success: a failed download also finishes its steps,
        // but it calls nobody and IsDone stays false.
        EXPECT_EQ(loader->IsDone(), got.has_value());
        if (out) *out = loader.release();
        return got;
    }
    // Gives an empty path when the address isn't listed, so a caller that needs a real file should
    // check Cached first.
    fs::path FileOf(const std::string& path) {
        auto item = db->Cached(server.Url(path));
        return item ? db->Folder() / item->File : fs::path();
    }
};

TEST(FileCache, VersionsDecideBetweenDiskAndNetwork) {
    CacheWorld w;
    EXPECT_EQ(w.Load("/a.png", 2), "picture bytes v1 /a.png");
    EXPECT_EQ(w.served, 1);
    ASSERT_TRUE(w.db->Cached(w.server.Url("/a.png"), 2));
    EXPECT_TRUE(FileDatabase::IsCacheName(w.db->Cached(w.server.Url("/a.png"))->File));

    w.body = "picture bytes v2";
    // The server would now answer with v2, so getting v1 proves a read from disk. The copy is
    // stored as version 2: requests for 1 and 2 are met by it, while a request for 3 goes to the
    // network.
    EXPECT_EQ(w.Load("/a.png", 1), "picture bytes v1 /a.png") << "an older version is served from disk";
    EXPECT_EQ(w.Load("/a.png", 2), "picture bytes v1 /a.png");
    EXPECT_EQ(w.served, 1);
    EXPECT_EQ(w.Load("/a.png", 3), "picture bytes v2 /a.png") << "a newer version downloads again";
    EXPECT_EQ(w.served, 2);
    EXPECT_EQ(w.Load("/a.png", 3), "picture bytes v2 /a.png");
    EXPECT_EQ(w.served, 2);
    EXPECT_EQ(w.db->Container().List.size(), 1u) << "one entry per address";
    EXPECT_EQ(std::distance(fs::directory_iterator(w.db->Folder()), fs::directory_iterator()), 2)
        << "the index and one file: the replaced copy is gone";

    // Everything survives a restart.
    w.Reopen();
    EXPECT_EQ(w.Load("/a.png", 3), "picture bytes v2 /a.png");
    EXPECT_EQ(w.served, 2);
}

TEST(FileCache, LifetimesHandRemovedAndDamagedFiles) {
    CacheWorld w;
    auto item = std::make_shared<FileItem>();
    item->Url = w.server.Url("/short");
    item->Lifetime = 3600;
    // Building the loader from an item is how a lifetime is passed along; the constructor that
    // takes an address and a version has no such argument.
    FileLoader loader(item, w.db);
    auto step = loader.Load();
    ASSERT_TRUE(NetWorld::Until([&] { w.net.http->Poll(); }, [&] { return step(); }));
    EXPECT_TRUE(loader.IsDone());
    w.Load("/forever", 0);
    // One second past the 3600 given to /short. The entry is dropped when the database opens
    // again.
    w.now += 3601;
    w.Reopen();
    EXPECT_FALSE(w.db->Cached(w.server.Url("/short"))) << "expired at open";
    EXPECT_TRUE(w.db->Cached(w.server.Url("/forever"))) << "a lifetime of 0 never expires";

    // Only the file goes; the index still lists the address, so the loader has to notice the gap
    // when it tries to read the copy.
    fs::remove(w.FileOf("/forever"));
    const int before = w.served;
    EXPECT_EQ(w.Load("/forever", 0), "picture bytes v1 /forever");
    EXPECT_EQ(w.served, before + 1) << "a file deleted by hand is fetched again";
    ASSERT_TRUE(w.db->Cached(w.server.Url("/forever")));
    EXPECT_TRUE(fs::exists(w.FileOf("/forever"))) << "and listed again";

    // A file replaced by a directory cannot be read: dropped and fetched again.
    const fs::path file = w.FileOf("/forever");
    fs::remove(file);
    fs::create_directory(file);
    // Cached hands out the live entry, so this changes the index in place. With version 0 on both
    // sides the disk copy is tried first, and the download follows from the failed read, not from
    // a version mismatch.
    w.db->Cached(w.server.Url("/forever"))->Version = 0;
    EXPECT_EQ(w.Load("/forever", 0), "picture bytes v1 /forever");
    EXPECT_EQ(w.served, before + 2);

    // A negative version forces a download.
    w.db->Cached(w.server.Url("/forever"))->Version = -1;
    EXPECT_TRUE(w.Load("/forever", -1));
    EXPECT_EQ(w.served, before + 3);
}

TEST(FileCache, FailedDownloadsCallNobodyAndKeepNothing) {
    CacheWorld w;
    // The third path answers with status 200, but its body of 100 * 1024 = 102400 bytes is
    // refused, so a good status alone isn't enough to be cached.
    for (const char* path : {"/missing", "/broken", "/huge"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(w.Load(path, 0));
        EXPECT_FALSE(w.db->Cached(w.server.Url(path)));
    }
    // Nothing answers on this port, so the loader gets no HTTP reply at all. Its steps must still
    // come to an end, with no callback and with progress at 0.
    TestHelpers::RefusingLoopbackPort refusing;
    FileLoader refused("http://127.0.0.1:" + std::to_string(refusing.Port()) + "/x", 0, w.db);
    bool called = false;
    refused.Callback = [&](const std::string&) { called = true; };
    auto step = refused.Load();
    ASSERT_TRUE(NetWorld::Until([&] { w.net.http->Poll(); }, [&] { return step(); }));
    EXPECT_FALSE(called);
    EXPECT_FALSE(refused.IsDone());
    EXPECT_EQ(refused.Progress(), 0.0f);
    bool logged = false;
    // One log entry must both start with the address and contain the error on a later line; the
    // two found in separate entries wouldn't count.
    for (const auto& l : w.log.Lines()) logged |= l.Text.rfind("Url:http://127.0.0.1:", 0) == 0 && l.Text.find("\nError:") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST(FileCache, TheIndexIsScrambledAndUntrustedEntriesAreDropped) {
    CacheWorld w;
    // Enough entries that the real index is longer than the one planted below.
    for (int i = 0; i < 16; ++i) w.Load("/long/path/to/picture/number/" + std::to_string(i) + ".png", 0);
    const fs::path index = w.db->Folder() / w.db->IndexItem().File;
    ASSERT_TRUE(fs::exists(index));
    const std::string scrambled = ReadAll(index);
    EXPECT_EQ(scrambled.find("picture"), std::string::npos) << "the index is not stored in the clear";
    // The index name follows from the settings, not from random draws. It has to, because a
    // restarted database could not find its index otherwise.
    EXPECT_EQ(FileDatabase(w.Settings()).IndexItem().File, w.db->IndexItem().File) << "a stable name";
    auto other = w.Settings();
    other.ApplicationIdentifier = "com.other.app";
    EXPECT_NE(FileDatabase(other).IndexItem().File, w.db->IndexItem().File);

    // Scrambling mixes each byte with a key stream fixed by its position: recover the stream from
    // the real index to plant a hostile one, as anyone with the folder could.
    const std::string known = Platform::JsonText(ToJson(w.db->Container()));
    // Equal sizes show that scrambling maps each byte to one byte, so position i in the text
    // matches position i in the file.
    ASSERT_EQ(known.size(), scrambled.size());
    const std::string victim = (w.dir.Path() / "victim.txt").string();
    std::ofstream(victim) << "keep me";
    const std::string good = w.db->Cached(w.server.Url("/long/path/to/picture/number/0.png"))->File;
    // Of the eight names, seven are refused: relative and absolute paths, names with separators,
    // the parent folder, a line break, a valid name with a path behind it, and 41 dots. Only good
    // has the accepted shape.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const std::string& file : {std::string("../victim.txt"), victim, std::string("a/b"), std::string(".."),
                                    std::string("abc\ndef"), good + "/../x", std::string(41, '.'), good})
        list.push_back({{"Url", "http://127.0.0.1/" + std::to_string(list.size())}, {"File", file}, {"Lifetime", 1}});
    list.push_back({{"Url", 5}, {"File", good}});
    list.push_back({{"Url", "http://127.0.0.1/v"}, {"Version", "high"}});
    // 1e300 is a valid JSON number but far outside the 64-bit integer range, so the entry is
    // dropped at reading.
    list.push_back({{"Url", "http://127.0.0.1/t"}, {"Timestamp", 1e300}});
    // Well-formed, naming one of ours, with a time that overflows any age: read, then cleaned up.
    list.push_back({{"Url", "http://127.0.0.1/old"}, {"File", good}, {"Timestamp", std::numeric_limits<std::int64_t>::min()}, {"Lifetime", 5}});
    list.push_back("not an item");
    const std::string planted = Platform::JsonText(nlohmann::ordered_json{{"List", list}});
    // The key stream is known only for as many bytes as the real index has, so the planted text
    // must be shorter.
    ASSERT_LT(planted.size(), known.size());
    std::string out(planted.size(), '\0');
    // known ^ scrambled gives the key byte at this position, and XOR with the planted byte applies
    // it. For example, known 0x41 and scrambled 0x13 give the key 0x52, and a planted 0x42 is then
    // written as 0x10.
    for (size_t i = 0; i < planted.size(); ++i) out[i] = static_cast<char>(planted[i] ^ known[i] ^ scrambled[i]);
    std::ofstream(index, std::ios::binary | std::ios::trunc) << out;

    w.now += 10; // past the surviving entry's 1 s lifetime
    w.Reopen();
    // The 11 are the seven refused names, the numeric Url, the textual Version, the oversized
    // Timestamp and the bare string. The two entries that name good are read and then expire.
    EXPECT_EQ(w.db->Dropped(), 11) << "only the well-formed entries naming one of ours survive reading";
    EXPECT_TRUE(w.db->Container().List.empty()) << "and they expired";
    EXPECT_EQ(ReadAll(victim), "keep me") << "nothing outside the cache folder is touched";
    // Expiry also deletes the file, and two entries naming the same one cause no trouble.
    EXPECT_FALSE(fs::exists(w.db->Folder() / good));
}

TEST(FileCache, DamagedIndexesStartEmptyAndWritesStayInTheFolder) {
    CacheWorld w;
    w.Load("/a.png", 0);
    const fs::path index = w.db->Folder() / w.db->IndexItem().File;
    // An empty file, short garbage, a long run of one character and a file one byte over
    // kMaxIndexBytes must each open as an empty cache without throwing.
    for (const std::string& damage : {std::string(), std::string("\xff\xfe garbage"), std::string(5000, '['),
                                      std::string(FileDatabase::kMaxIndexBytes + 1, 'x')}) {
        std::ofstream(index, std::ios::binary | std::ios::trunc) << damage;
        w.Reopen();
        EXPECT_TRUE(w.db->Container().List.empty());
    }
    // A link planted under a cache file's name is replaced, not followed.
    const fs::path outside = w.dir.Path() / "outside.txt";
    std::ofstream(outside) << "outside";
    w.Reopen();
    auto item = std::make_shared<FileItem>();
    item->Url = "http://127.0.0.1/planted";
    item->File = w.db->UniqueName();
    // The link can only be created if the cache folder exists.
    fs::create_directories(w.db->Folder());
    fs::create_symlink(outside, w.db->Folder() / item->File);
    ASSERT_TRUE(w.db->Save(item, "new bytes", true));
    EXPECT_EQ(ReadAll(outside), "outside");
    EXPECT_FALSE(fs::is_symlink(w.db->Folder() / item->File));
    EXPECT_EQ(*w.db->Load(*item), "new bytes");

    // Items naming something that is not one of ours are never written.
    auto bad = std::make_shared<FileItem>();
    bad->Url = "http://127.0.0.1/bad";
    bad->File = "../escape.txt";
    // Save succeeds by changing File in the caller's own item, so the name has to be read after
    // the call, not before it.
    ASSERT_TRUE(w.db->Save(bad, "x", true));
    EXPECT_TRUE(FileDatabase::IsCacheName(bad->File)) << "given a name of ours instead";
    EXPECT_FALSE(fs::exists(w.dir.Path() / "escape.txt"));
}

TEST(FileCache, BytesAreHandedOverAtOnceAndTheCopyListedWhenWritten) {
    CacheWorld w;
    auto loader = std::make_unique<FileLoader>(w.server.Url("/b.png"), 0, w.db);
    std::optional<std::string> got;
    // Starts as true so that the later check fails if the callback never runs.
    bool listedAtCallback = true;
    loader->Callback = [&](const std::string& b) {
        got = b;
        listedAtCallback = w.db->Cached(w.server.Url("/b.png")) != nullptr;
        loader.reset(); // a caller may end the loader from its callback
    };
    auto step = loader->Load();
    // The step outlives the loader, which its own callback destroys, and goes on until the copy is
    // written and listed. It therefore must not depend on the loader object after the callback.
    ASSERT_TRUE(NetWorld::Until([&] { w.net.http->Poll(); }, [&] { return step(); }));
    EXPECT_EQ(got, "picture bytes v1 /b.png");
    EXPECT_FALSE(listedAtCallback) << "the copy is still being written then";
    ASSERT_TRUE(w.db->Cached(w.server.Url("/b.png"))) << "listed once written, even though the loader ended";
    EXPECT_EQ(*w.db->Load(*w.db->Cached(w.server.Url("/b.png"))), "picture bytes v1 /b.png");

    // Discarded while being written: removed, not listed.
    FileLoader discarded(w.server.Url("/c.png"), 0, w.db);
    // The callback comes while the copy is still being written, so Discard takes effect before the
    // entry is listed. IsDone still turns true, because the bytes were delivered.
    discarded.Callback = [&](const std::string&) { discarded.Discard(); };
    auto step2 = discarded.Load();
    ASSERT_TRUE(NetWorld::Until([&] { w.net.http->Poll(); }, [&] { return step2(); }));
    EXPECT_TRUE(discarded.IsDone());
    EXPECT_FALSE(w.db->Cached(w.server.Url("/c.png")));
    EXPECT_EQ(std::distance(fs::directory_iterator(w.db->Folder()), fs::directory_iterator()), 2) << "index and /b.png";
}

TEST(FileCache, UniqueNamesHaveTheCacheShape) {
    CacheWorld w;
    auto s = w.Settings();
    int calls = 0;
    // Replaces chance with a fixed sequence: 0, 7, 14 and so on, wrapped to stay below 58. As 7
    // and 58 share no factor, the 40 draws all differ.
    s.Random = [&](int bound) {
        EXPECT_EQ(bound, 58);
        return (calls++ * 7) % bound;
    };
    FileDatabase db(s);
    const std::string name = db.UniqueName();
    EXPECT_TRUE(FileDatabase::IsCacheName(name)) << name;
    // Opening the database and making one name take 40 draws together.
    EXPECT_EQ(calls, 40);
    // Refused are an empty and a short name, a path to the parent folder, a slash where the dot
    // belongs, a trailing line break, and a name that contains a capital I.
    for (const char* bad : {"", "abc", "../AAAAAAAAAAAAAAAAAAAAAAAAAAAAAA.AAAAAAAA", "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA/AAAAAAAA",
                            "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA.AAAAAAA\n", "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAI.AAAAAAAA"})
        EXPECT_FALSE(FileDatabase::IsCacheName(bad)) << bad;
}

} // namespace
