// Localization tables in both layouts; what reads back is written and read again.
#include <cstdint>
#include <stdexcept>
#include <string>
#include "localization/LocalizationFile.h"

using Kestrel::Localization::LocalizationFile;

// The two exception types caught are the accepted ways to refuse a text; another type escapes and
// stops the fuzzer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        auto plain = LocalizationFile::ParsePlain(text, "fuzz.json");
        (void)LocalizationFile::ParsePlain(LocalizationFile::WritePlain(plain), "again.json");
    } catch (const std::runtime_error&) {
    } catch (const std::invalid_argument&) {
    }
    // A separate try block, so a text that the plain layout refuses is still tried as a tree.
    try {
        auto tree = LocalizationFile::ParseTree(text, "fuzz.json");
        (void)LocalizationFile::ParseTree(LocalizationFile::WriteTree(tree), "again.json");
    } catch (const std::runtime_error&) {
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
