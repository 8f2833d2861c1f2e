#include "platform/render/PixelRows.h"
#include <algorithm>
#include <cstring>

namespace Platform::PixelRows {
namespace {
// Pixels drawn in memory a group at a time, each ARGB8888 byte in a 16-bit lane (B, G, R, A, ...),
// in GCC's portable vectors: the compiler uses what the processor has (several SSE2 or AVX2
// operations a group). On x86-64 an AVX2 copy of each row function is chosen at start where the
// processor has it.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define VAULTRY_ROW_FUNCTION __attribute__((target_clones("avx2", "default")))
#else
#define VAULTRY_ROW_FUNCTION
#endif
// (the vectors never cross this file's boundary, so how they would be passed does not matter)
#pragma GCC diagnostic ignored "-Wpsabi"
constexpr int kGroup = 8; // pixels
typedef std::uint16_t Lanes __attribute__((vector_size(kGroup * 8)));
typedef std::uint8_t LaneBytes __attribute__((vector_size(kGroup * 4)));
inline Lanes Load(const std::uint32_t* p) {
    LaneBytes b;
    std::memcpy(&b, p, sizeof b);
    return __builtin_convertvector(b, Lanes);
}
inline void Store(std::uint32_t* p, Lanes v) {
    const LaneBytes b = __builtin_convertvector(v, LaneBytes);
    std::memcpy(p, &b, sizeof b);
}
// t / 255 rounded down, for every t up to 255 * 255.
inline Lanes Div255(Lanes t) { return (t + 1 + (t >> 8)) >> 8; }
// Each pixel's alpha in all four of its lanes (through whole pixels: no lane shuffles, which
// processors without wide shuffles would do one lane at a time).
typedef std::uint32_t PixelWords __attribute__((vector_size(kGroup * 4)));
inline Lanes Alphas(Lanes v) {
    const LaneBytes bytes = __builtin_convertvector(v, LaneBytes);
    PixelWords words;
    std::memcpy(&words, &bytes, sizeof words);
    words = (words >> 24) * 0x01010101u;
    LaneBytes spread;
    std::memcpy(&spread, &words, sizeof spread);
    return __builtin_convertvector(spread, Lanes);
}
// The same four values (B, G, R, A) in every pixel's lanes.
inline Lanes Each(std::uint16_t b, std::uint16_t g, std::uint16_t r, std::uint16_t a) {
    Lanes v{};
    for (int k = 0; k < kGroup * 4; k += 4) {
        v[k] = b;
        v[k + 1] = g;
        v[k + 2] = r;
        v[k + 3] = a;
    }
    return v;
}
// The last n % kGroup pixels of a row, through padded copies.
struct Tail {
    std::uint32_t out[kGroup] = {}, a[kGroup] = {}, b[kGroup] = {};
    std::size_t bytes;
    Tail(const std::uint32_t* o, const std::uint32_t* pa, const std::uint32_t* pb, int n) : bytes(static_cast<std::size_t>(n) * 4) {
        std::memcpy(out, o, bytes);
        std::memcpy(a, pa, bytes);
        if (pb) std::memcpy(b, pb, bytes);
    }
    void Put(std::uint32_t* o) const { std::memcpy(o, out, bytes); }
};

} // namespace

VAULTRY_ROW_FUNCTION
void Blend(std::uint32_t* dst, const std::uint32_t* src, int n, const std::uint8_t tint[4], bool blend) {
    const Lanes alphaLanes = Each(0, 0, 0, 0xFF), mod = Each(tint[0], tint[1], tint[2], tint[3]);
    auto put = [&](Lanes s, Lanes d) {
        Lanes v = Div255(s * mod);
        if (!blend) return v;
        const Lanes a = Alphas(v);
        return Div255((v | alphaLanes) * a + d * (255 - a));
    };
    const int whole = n - n % kGroup;
    for (int x = 0; x < whole; x += kGroup) Store(dst + x, put(Load(src + x), Load(dst + x)));
    if (whole < n) {
        Tail t(dst + whole, src + whole, nullptr, n - whole);
        Store(t.out, put(Load(t.a), Load(t.out)));
        t.Put(dst + whole);
    }
}

VAULTRY_ROW_FUNCTION
void Mix(std::uint32_t* out, const std::uint32_t* a, const std::uint32_t* b, const std::uint16_t* weights, int n) {
    auto mix = [](Lanes pa, Lanes pb, Lanes w) { return (pa * (256 - w) + pb * w) >> 8; };
    const int whole = n - n % kGroup;
    for (int x = 0; x < whole; x += kGroup) {
        Lanes w;
        std::memcpy(&w, weights + 4 * x, sizeof w);
        Store(out + x, mix(Load(a + x), Load(b + x), w));
    }
    if (whole < n) {
        Tail t(out + whole, a + whole, b + whole, n - whole);
        Lanes w{};
        std::memcpy(&w, weights + 4 * whole, t.bytes * 2);
        Store(t.out, mix(Load(t.a), Load(t.b), w));
        t.Put(out + whole);
    }
}

// n pixels of in through one fill into out (which may be in).
VAULTRY_ROW_FUNCTION
void FillOne(std::uint32_t* out, const std::uint32_t* in, int n, const FillStage& f) {
    const Lanes keep = Each(f.keep, f.keep, f.keep, f.keep), add = Each(f.add[0], f.add[1], f.add[2], f.add[3]);
    const int whole = n - n % kGroup;
    for (int x = 0; x < whole; x += kGroup) Store(out + x, Div255(Load(in + x) * keep) + add);
    if (whole < n) {
        Tail t(out + whole, in + whole, nullptr, n - whole);
        Store(t.out, Div255(Load(t.a) * keep) + add);
        t.Put(out + whole);
    }
}

void Fill(std::uint32_t* out, const std::uint32_t* in, int n, const FillStage* stages, std::size_t count) {
    // After the first fill the row is in the cache.
    for (std::size_t i = 0; i < count; ++i, in = out) FillOne(out, in, n, stages[i]);
}


} // namespace Platform::PixelRows
