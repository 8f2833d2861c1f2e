#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Kestrel::Utils {

class StringUtils {
public:
    // The shared library's 59 letters and digits (the look-alikes I, O and l are left out).
    static constexpr std::string_view Alphabet = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz0123456789";
    static_assert(Alphabet.size() == 59);

    // A uniformly random integer in [0, bound).
    using RandomIndex = std::function<int(int bound)>;

    // `length` characters of Alphabet, each at a uniform index 0..57 (the last character is never
    // drawn); empty for a length of 0 or less. Draws through the shared source.
    static std::string Random(int length);
    // The same through the given source; an index it gives outside [0, 58) throws std::out_of_range.
    static std::string Random(int length, const RandomIndex& random);

    // Replaces the shared source; an empty function restores the built-in engine.
    static void SetRandom(RandomIndex random);
    // Restores the built-in engine and seeds it, so a run's draws repeat.
    static void Seed(std::uint32_t seed);
};

} // namespace Kestrel::Utils
