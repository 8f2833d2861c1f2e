// The file cache's index as read from disk: every surviving entry names one of the cache's own
// files, what is written back reads the same, and opening a database over it (scrambled as on
// disk, cleaned up by age and missing files) stays inside its folder.
#include <stdlib.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include "platform/core/UntrustedJson.h"
#include "platform/log/Log.h"
#include "services/filecache/FileDatabase.h"
#include "services/filecache/FileItem.h"

using namespace Kestrel::FilesCache;
namespace fs = std::filesystem;

namespace {
FileDatabase::Settings Settings() {
    static const fs::path root = [] {
        std::string pattern = (fs::temp_directory_path() / "vaultry-fuzz-cache-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return fs::path(pattern);
    }();
    FileDatabase::Settings s;
    s.PersistentDataPath = root;
    s.ApplicationIdentifier = "com.vaultry.fuzz";
    s.Now = [] { return std::int64_t(13'400'000'000); };
    return s;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (Platform::Log::SetSink({}), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto j = Platform::ParseUntrustedJson(text, nullptr, {FileDatabase::kMaxIndexBytes, 8});
    if (j) {
        FileContainer container;
        int dropped = 0;
        if (!ReadContainer(*j, container, &dropped)) {
            if (!container.List.empty()) std::abort();
        } else {
            for (const auto& item : container.List) {
                if (!item || item->Url.empty()) std::abort();
                if (!item->File.empty() && !FileDatabase::IsCacheName(item->File)) std::abort();
            }
            FileContainer again;
            if (!ReadContainer(nlohmann::json::parse(ToJson(container).dump()), again) ||
                again.List.size() != container.List.size())
                std::abort();
        }
    }
    if (!j) return 0; // refused before anything is read from it, as the test of a damaged index shows
    // The same bytes as the index on disk.
    static FileDatabase probe(Settings());
    fs::create_directories(probe.Folder());
    std::ofstream(probe.Folder() / probe.IndexItem().File, std::ios::binary | std::ios::trunc) << probe.Scramble(text);
    FileDatabase db(Settings());
    for (const auto& item : db.Container().List)
        if (!db.FileExists(*item)) std::abort(); // clean-up leaves only entries whose files exist
    for (const auto& entry : fs::directory_iterator(db.Folder()))
        if (!FileDatabase::IsCacheName(entry.path().filename().string())) std::abort(); // nothing else is made
    return 0;
}
