#pragma once
// Text files and script failures, as the end-to-end tests read them.
#include <filesystem>
#include <fstream>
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
    // The first "script.txt:" followed by digits and a colon (std::regex would cost every batch
    // that includes this header seconds of compiling).
    const std::string mark = "script.txt:";
    std::string number;
    for (auto at = err.find(mark); at != std::string::npos && number.empty(); at = err.find(mark, at + 1)) {
        const auto digits = at + mark.size();
        auto end = digits;
        while (end < err.size() && err[end] >= '0' && err[end] <= '9') ++end;
        if (end > digits && end < err.size() && err[end] == ':') number = err.substr(digits, end - digits);
    }
    if (number.empty()) return "?";
    const int n = std::stoi(number);
    std::istringstream in(script);
    std::string line;
    for (int i = 1; std::getline(in, line); ++i)
        if (i == n) return line;
    return "?";
}

} // namespace TestHelpers
