// The command line: the input split at NUL bytes into arguments.
#include <cstdint>
#include <string>
#include <vector>
#include "app/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Takes the place of the program name, argv[0].
    std::vector<std::string> args = {"vaultry"};
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            // Two NULs in a row give an empty argument, while a trailing NUL adds none.
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    if (!current.empty()) args.push_back(current);
    std::vector<const char*> argv;
    // Pointers are taken once args is complete, since growing the vector could move the strings
    // and leave them dangling.
    for (const auto& a : args) argv.push_back(a.c_str());
    try {
        auto o = Vaultry::App::ParseOptions(static_cast<int>(argv.size()), argv.data());
        if (o.width < 64 || o.height < 64 || o.width > 8192 || o.height > 8192 || o.frames == 0) __builtin_trap();
    } catch (const Vaultry::App::UsageError&) {
    }
    return 0;
}
