// The trusted-time answer: any bytes parse or fail with -1, never anything else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include "hints/timestamps/LongTimeParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Kestrel::Timestamps::LongTimeParser parser;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const bool ok = parser.Parse(text);
    if (!ok && parser.Timestamp() != -1) std::abort();
    // A value that parsed prints back as the digits it came from (leading zeros and '+' aside).
    if (ok && parser.Timestamp() > 0 && text.find(std::to_string(parser.Timestamp())) == std::string::npos) std::abort();
    return 0;
}
