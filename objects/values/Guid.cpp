/*
 * Builds random UUID text from two 64-bit draws of an engine that each thread seeds for itself.
 */
#include "objects/values/Guid.h"
#include <cstdint>
#include <random>

namespace Tessel {

std::string Guid::Generate() {
    // Not the game's seedable generator: identifiers must differ between seeded runs.
    static thread_local std::mt19937_64 engine{[] {
        std::random_device rd;
        std::seed_seq seq{rd(), rd(), rd(), rd(), rd(), rd(), rd(), rd()};
        return std::mt19937_64(seq);
    }()};
    std::uint64_t hi = engine(), lo = engine();
    // Fixes only the first digit of the third group: low bits ABCD become 4BCD.
    hi = (hi & ~0xF000ULL) | 0x4000ULL;                      // version 4
    lo = (lo & 0x3FFFFFFFFFFFFFFFULL) | 0x8000000000000000ULL; // RFC 4122 variant

    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    // Nibbles count from the low end, 15 being the highest, so emit(hi, 7, 4) writes bits 31 down
    // to 16.
    auto emit = [&](std::uint64_t v, int fromNibble, int count) {
        for (int i = 0; i < count; ++i) out.push_back(digits[(v >> (4 * (fromNibble - i))) & 0xF]);
    };
    emit(hi, 15, 8);
    out.push_back('-');
    emit(hi, 7, 4);
    out.push_back('-');
    emit(hi, 3, 4);
    out.push_back('-');
    emit(lo, 15, 4);
    out.push_back('-');
    emit(lo, 11, 12);
    return out;
}

} // namespace Tessel
