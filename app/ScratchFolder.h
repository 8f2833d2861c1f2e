#pragma once
#include <stdlib.h>
#include <filesystem>
#include <string>
#include <system_error>

namespace Vaultry::App {

// A fresh folder under the system's temporary folder (named prefix-XXXXXX), removed with everything
// in it when the object goes; an empty path when none could be made.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (mkdtemp(pattern.data())) _path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

} // namespace Vaultry::App
