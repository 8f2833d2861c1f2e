#pragma once
// Text files and script failures, as the end-to-end tests read them.
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>

namespace TestHelpers {

// A file's whole text; empty when it cannot be read.
inline std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A file's whole text; a file that cannot be opened is an error naming it.
inline std::string ReadExistingText(const std::filesystem::path& p) {
    if (!std::ifstream(p, std::ios::binary)) throw std::runtime_error(p.string() + ": cannot open");
    return ReadText(p);
}

// The line of script that a failure message ("…/script.txt:N: …") names, or "?".
inline std::string FailedScriptLine(const std::string& script, const std::string& err) {
    std::smatch m;
    if (!std::regex_search(err, m, std::regex("script\\.txt:([0-9]+):"))) return "?";
    const int n = std::stoi(m[1]);
    std::istringstream in(script);
    std::string line;
    for (int i = 1; std::getline(in, line); ++i)
        if (i == n) return line;
    return "?";
}

} // namespace TestHelpers
