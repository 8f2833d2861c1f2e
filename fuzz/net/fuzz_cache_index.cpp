// The file cache's index as read from disk: every surviving entry names one of the cache's own
// files, and what is written back reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include "platform/core/UntrustedJson.h"
#include "services/filecache/FileDatabase.h"
#include "services/filecache/FileItem.h"

using namespace Kestrel::FilesCache;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto j = Platform::ParseUntrustedJson(text, nullptr, {FileDatabase::kMaxIndexBytes, 8});
    if (!j) return 0;
    FileContainer container;
    int dropped = 0;
    if (!ReadContainer(*j, container, &dropped)) {
        if (!container.List.empty()) std::abort();
        return 0;
    }
    for (const auto& item : container.List) {
        if (!item || item->Url.empty()) std::abort();
        if (!item->File.empty() && !FileDatabase::IsCacheName(item->File)) std::abort();
        if (item->File.find('/') != std::string::npos || item->File.find("..") != std::string::npos) std::abort();
    }
    FileContainer again;
    if (!ReadContainer(nlohmann::json::parse(ToJson(container).dump()), again) || again.List.size() != container.List.size())
        std::abort();
    return 0;
}
