#pragma once
#include <stdlib.h>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace TestHelpers {

// A fresh directory under the system temp folder, removed with everything in it at the end.
class TempDir {
public:
    explicit TempDir(const std::string& prefix = "vaultry-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
        _path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

} // namespace TestHelpers
