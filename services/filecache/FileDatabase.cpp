/*
 * Keeps downloaded files in one folder, with a list of them that is saved as a scrambled index
 * file. Construction fixes the index's name, then Open reads the list and CleanUp drops entries
 * whose file is missing or expired. Saving writes the bytes first and lists the item through
 * Commit, so a failed write adds no entry. The mutex guards only the shared instance and its
 * settings; the list has no lock, so calls on one database must not overlap.
 */
#include "services/filecache/FileDatabase.h"
#include "platform/core/JsonText.h"
#include <algorithm>
#include <chrono>
#include <fstream>
#include <mutex>
#include <system_error>
#include "localization/StringUtils.h"
#include "platform/core/UntrustedJson.h"
#include "platform/log/Log.h"

namespace fs = std::filesystem;

namespace Kestrel::FilesCache {

using Platform::Log;
using Utils::StringUtils;

namespace {

std::mutex gInstanceMutex;
std::optional<FileDatabase::Settings> gSettings;
std::shared_ptr<FileDatabase> gInstance;

bool InAlphabet(char c) { return StringUtils::Alphabet.find(c) != std::string_view::npos; }

// FNV-1a over the bytes, then a final mix: the same input gives the same name on every machine.
std::uint64_t Hash(std::uint64_t h, const std::string& s) {
    // The running state comes in as h, so calls can be chained: hashing the company and then the
    // product treats both as one run of bytes.
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}
std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdull;
    x ^= x >> 33;
    return x;
}

// The index's name: from the identifier (repeated to 32 characters), the company and the product.
std::string IndexName(const std::string& id, const std::string& company, const std::string& product) {
    // The identifier must not be empty or the loop would never end; the constructor checks this
    // before calling. "abc" is repeated 11 times to 33 characters, of which the first 32 are used.
    std::string repeated;
    while (repeated.size() < 32) repeated += id;
    const std::uint64_t base = Hash(Hash(1469598103934665603ull, company), product);
    std::string name;
    for (size_t i = 0; i < 32; ++i) {
        // The position goes into the top byte, so a character that recurs in the repeated
        // identifier still enters the mix with a different value each time.
        std::uint64_t h = Mix(base ^ (static_cast<unsigned char>(repeated[i]) * 0x9E3779B97F4A7C15ull) ^ (i << 56));
        name += StringUtils::Alphabet[h % 58];
    }
    name += '.';
    const std::uint64_t second = Hash(Hash(base, id), "index");
    for (size_t i = 0; i < 8; ++i) name += StringUtils::Alphabet[Mix(second + i * 0x2545F4914F6CDD1Dull) % 58];
    return name;
}

} // namespace

FileDatabase::FileDatabase(Settings settings) : _settings(std::move(settings)) {
    if (_settings.PersistentDataPath.empty()) throw std::invalid_argument("The file cache needs a data folder");
    if (_settings.ApplicationIdentifier.empty()) throw std::invalid_argument("The file cache needs an application identifier");
    // The clock must be in place before Open, because CleanUp asks for the time while reading the
    // index.
    if (!_settings.Now) _settings.Now = &FileTimeNow;
    _folder = _settings.PersistentDataPath / "Files";
    _indexItem.Url = "index";
    // The name must also be set before Open: it locates the index and serves as the key for
    // Scramble. A change to the identifier, company or product therefore changes both.
    _indexItem.File = IndexName(_settings.ApplicationIdentifier, _settings.CompanyName, _settings.ProductName);
    _indexItem.Encrypted = true;
    Open();
}

void FileDatabase::Configure(Settings settings) {
    std::lock_guard lock(gInstanceMutex);
    gSettings = std::move(settings);
    // Callers that still hold the old database keep it alive; the next Instance call builds a new
    // one from these settings.
    gInstance.reset();
}

std::shared_ptr<FileDatabase> FileDatabase::Instance() {
    std::lock_guard lock(gInstanceMutex);
    if (!gInstance) {
        if (!gSettings) throw std::logic_error("FileDatabase used before it was configured");
        // Built under the lock, so two threads asking at once share one database. If the
        // constructor throws, gInstance stays empty and the next call tries again.
        gInstance = std::make_shared<FileDatabase>(*gSettings);
    }
    return gInstance;
}

void FileDatabase::Reset() {
    std::lock_guard lock(gInstanceMutex);
    gInstance.reset();
    gSettings.reset();
}

bool FileDatabase::IsCacheName(const std::string& name) {
    // The length is 32 + 1 + 8 = 41, and testing it first makes reading name[32] valid. A name
    // with ".part" added has 46 characters, so a part file never passes as a cache file.
    if (name.size() != 41 || name[32] != '.') return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (i != 32 && !InAlphabet(name[i])) return false;
    return true;
}

std::int64_t FileDatabase::FileTimeNow() {
    using namespace std::chrono;
    // The clock counts from 1970, so the offset moves the count to 1601: a clock reading of 100
    // gives 11644473700.
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count() + kEpochOffset;
}

std::optional<fs::path> FileDatabase::PathOf(const FileItem& item) const {
    if (!IsCacheName(item.File)) return std::nullopt;
    return _folder / item.File;
}

bool FileDatabase::FileExists(const FileItem& item) const {
    auto path = PathOf(item);
    std::error_code ec;
    // symlink_status looks at the entry itself, so a link counts as missing even when it points to
    // a regular file.
    return path && fs::is_regular_file(fs::symlink_status(*path, ec));
}

std::shared_ptr<FileItem> FileDatabase::Cached(const std::string& url) const {
    // The first match wins, which is why Commit removes other entries with the same address.
    for (const auto& item : _container.List)
        if (item->Url == url) return item;
    return nullptr;
}

bool FileDatabase::Cached(const std::string& url, int version) const {
    for (const auto& item : _container.List)
        if (item->Url == url && item->Version == version) return true;
    return false;
}

std::string FileDatabase::UniqueName() {
    for (int attempt = 0; attempt < 64; ++attempt) {
        std::string name = _settings.Random ? StringUtils::Random(32, _settings.Random) : StringUtils::Random(32);
        name += '.';
        name += _settings.Random ? StringUtils::Random(8, _settings.Random) : StringUtils::Random(8);
        std::error_code ec;
        // The index's name is excluded even when no index has been written yet. The name is not
        // reserved on disk: it counts as taken once a file exists under it.
        if (name != _indexItem.File && !fs::exists(fs::symlink_status(_folder / name, ec))) return name;
    }
    throw std::runtime_error("The file cache found no free file name");
}

std::string FileDatabase::Scramble(const std::string& bytes) const {
    const std::string& key = _indexItem.File;
    std::string out(bytes);
    for (size_t i = 0; i < out.size(); ++i) {
        // The key is the index's name: i % 32 walks its first part and 33 + i % 8 its last eight
        // characters, stepping over the point at 32. For i = 40 these are key[8] and key[33].
        const auto a = static_cast<unsigned char>(key[i % 32]);
        const auto b = static_cast<unsigned char>(key[33 + i % 8]);
        // The mask depends only on the key and the position, so a second pass computes the same
        // mask and XOR restores the byte.
        out[i] = static_cast<char>(static_cast<unsigned char>(out[i]) ^ static_cast<unsigned char>(a * 7 + b * 13 + i % 251));
    }
    return out;
}

std::string FileDatabase::WriteInFolder(const fs::path& folder, const std::string& name, const std::string& bytes) {
    if (!IsCacheName(name)) return "'" + name + "' is not a cache file name";
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The result of create_directories is not used; this check decides, and it also refuses a link
    // in place of the folder.
    if (!fs::is_directory(fs::symlink_status(folder, ec))) return "'" + folder.string() + "' is not a folder";
    // Written beside the target and renamed over it: a crash leaves the old file, and a link planted
    // under the target's name is replaced, not followed.
    const fs::path target = folder / name, part = folder / (name + ".part");
    // Removes a leftover from an interrupted write. A link under this name is itself removed, so
    // the stream below creates a new file.
    fs::remove(part, ec);
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffered bytes, so the test that follows also catches an error that
        // shows up only then, such as a full disk.
        out.close();
        if (!out) {
            fs::remove(part, ec);
            return "cannot write '" + part.string() + "'";
        }
    }
    fs::rename(part, target, ec);
    if (ec) {
        const std::string why = "cannot write '" + target.string() + "': " + ec.message();
        fs::remove(part, ec);
        return why;
    }
    return {};
}

bool FileDatabase::WriteFile(const std::string& name, const std::string& bytes) const {
    const std::string error = WriteInFolder(_folder, name, bytes);
    if (!error.empty()) Log::Error("File cache: " + error);
    return error.empty();
}

bool FileDatabase::WriteIndex() {
    return WriteFile(_indexItem.File, Scramble(Platform::JsonText(ToJson(_container))));
}

void FileDatabase::Open() {
    _container.List.clear();
    _dropped = 0;
    auto path = PathOf(_indexItem);
    std::error_code ec;
    // No index is the normal state of a first run, so this returns without a warning.
    if (!path || !fs::exists(fs::symlink_status(*path, ec))) return;
    // The size is checked before reading, so an oversized file is never loaded into memory. When
    // file_size fails it returns the largest value, which fails the limit too.
    if (!fs::is_regular_file(fs::symlink_status(*path, ec)) || fs::file_size(*path, ec) > kMaxIndexBytes || ec) {
        Log::Warning("File cache: the index is not a file of a sensible size; starting empty");
        return;
    }
    std::ifstream in(*path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    // Scramble undoes itself, so the call that hides the index on writing also reveals it here.
    auto j = Platform::ParseUntrustedJson(Scramble(bytes), &error, {kMaxIndexBytes, 8});
    if (!j || !ReadContainer(*j, _container, &_dropped)) {
        Log::Warning("File cache: the index is damaged (" + (j ? std::string("not an index") : error) + "); starting empty");
        _container.List.clear();
        return;
    }
    if (_dropped > 0) Log::Warning("File cache: dropped " + std::to_string(_dropped) + " untrusted index entries");
    CleanUp();
}

void FileDatabase::CleanUp() {
    const std::int64_t now = Now();
    // Collected first and deleted afterwards, because Delete erases from the list that is being
    // walked here.
    std::vector<std::shared_ptr<FileItem>> stale;
    for (const auto& item : _container.List) {
        // Timestamps come from disk: an age that does not fit counts as expired.
        std::int64_t age = 0;
        // With Timestamp 1000 and Lifetime 60, an item is kept at 1060 (age 60) and expires at
        // 1061. A lifetime of 0 or less skips the age test.
        const bool expired = item->Lifetime > 0 && (__builtin_sub_overflow(now, item->Timestamp, &age) || age > item->Lifetime);
        if (!FileExists(*item) || expired) stale.push_back(item);
    }
    for (const auto& item : stale) Delete(item, true);
}

bool FileDatabase::Save(const std::shared_ptr<FileItem>& item, const std::string& data, bool andUpdate) {
    if (!item) return false;
    // An item that already has a valid name keeps it, so saving it again replaces the same file.
    if (!IsCacheName(item->File)) item->File = UniqueName();
    const bool written = item->Encrypted ? WriteFile(item->File, Scramble(data)) : WriteFile(item->File, data);
    if (!written) return false;
    Commit(item, andUpdate);
    return true;
}

std::future<std::string> FileDatabase::SaveInBackground(const std::shared_ptr<FileItem>& item, std::string data) {
    if (!item) throw std::invalid_argument("SaveInBackground needs an item");
    if (!IsCacheName(item->File)) item->File = UniqueName();
    // Scrambled before the worker starts, since Scramble reads the index item. The worker gets
    // only copies and does not need the database to stay alive.
    if (item->Encrypted) data = Scramble(data);
    // A future from std::async waits in its destructor, so the caller must keep it: dropping it
    // would block right here until the write ends.
    return std::async(std::launch::async, [folder = _folder, name = item->File, bytes = std::move(data)] {
        return WriteInFolder(folder, name, bytes);
    });
}

void FileDatabase::Commit(const std::shared_ptr<FileItem>& item, bool andUpdate) {
    item->Timestamp = Now();
    // One entry per address: an older copy would shadow this one in every later look-up.
    std::vector<std::shared_ptr<FileItem>> older;
    // Gathered in a separate list, since erasing while walking would invalidate the loop's
    // iterators.
    for (const auto& other : _container.List)
        if (other != item && other->Url == item->Url) older.push_back(other);
    for (const auto& other : older) {
        // An older entry may name the same file, which by now holds the new bytes and must stay.
        if (other->File != item->File)
            if (auto path = PathOf(*other)) {
                std::error_code ec;
                fs::remove(*path, ec);
            }
        _container.List.erase(std::remove(_container.List.begin(), _container.List.end(), other), _container.List.end());
    }
    // An item that is saved again is already listed and must not appear twice.
    if (std::find(_container.List.begin(), _container.List.end(), item) == _container.List.end())
        _container.List.push_back(item);
    // Without andUpdate the change stays in memory until a later WriteIndex.
    if (andUpdate) WriteIndex();
}

void FileDatabase::Save(const std::string& url, int version, const std::string& data) {
    // The new item keeps the defaults: stored unscrambled and never expiring. Commit then replaces
    // any entry for the same address, whatever its version.
    auto item = std::make_shared<FileItem>();
    item->Url = url;
    item->Version = version;
    item->File = UniqueName();
    Save(item, data, true);
}

std::optional<std::string> FileDatabase::Load(const FileItem& item) const {
    auto path = PathOf(item);
    std::error_code ec;
    if (!path || !fs::is_regular_file(fs::symlink_status(*path, ec))) return std::nullopt;
    const auto size = fs::file_size(*path, ec);
    if (ec || size > _settings.MaxFileBytes) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A byte count that differs from the size taken before reading means a short read or a file
    // that changed meanwhile, so no partial data is returned.
    if (in.bad() || bytes.size() != size) return std::nullopt;
    return item.Encrypted ? Scramble(bytes) : bytes;
}

void FileDatabase::Delete(const std::shared_ptr<FileItem>& item, bool andFile) {
    if (!item) return;
    if (andFile)
        if (auto path = PathOf(*item)) {
            std::error_code ec;
            fs::remove(*path, ec);
        }
    // Matched by pointer, not by address: another object with the same Url would leave the listed
    // entry in place.
    _container.List.erase(std::remove(_container.List.begin(), _container.List.end(), item), _container.List.end());
    WriteIndex();
}

} // namespace Kestrel::FilesCache
