#pragma once
#include <cstddef>
#include <cstdint>

// Rows of ARGB8888 pixels (B, G, R, A in memory) drawn in memory as SDL's software renderer draws
// them: a frame composed here instead of in SDL's generic per-pixel loops.
namespace Platform::PixelRows {

// A fill as SDL's software renderer draws it over ARGB8888 pixels: blended, each byte becomes
// byte * (255 - alpha) / 255 + the colour's byte premultiplied by alpha (both rounded down, the
// alpha byte too); unblended, the colour itself. (Plain numbers: the vectors are made where they
// are used, never kept on the heap, whose blocks need not be aligned as they are.)
struct FillStage {
    std::uint16_t keep = 0;  // 255 - alpha (blended), or 0 (unblended: the colour replaces)
    std::uint16_t add[4]{};  // the colour premultiplied by alpha, alpha itself in the alpha lane
    static FillStage Of(const std::uint8_t colour[4], bool blend) {
        const std::uint16_t a = blend ? colour[3] : 255;
        FillStage f;
        f.keep = static_cast<std::uint16_t>(255 - a);
        for (int k = 0; k < 3; ++k) f.add[k] = static_cast<std::uint16_t>(colour[k] * a / 255);
        f.add[3] = blend ? a : colour[3];
        return f;
    }
};
// n pixels of in through every fill in turn into out (which may be in); exactly SDL's pixels.
void Fill(std::uint32_t* out, const std::uint32_t* in, int n, const FillStage* stages, std::size_t count);
// n source pixels tinted by a copy's colour (tint: B, G, R, A) put over dst: colour * alpha + dst *
// (255 - alpha), alpha + dst's alpha * (255 - alpha), each / 255 rounded down; unblended, the
// tinted pixels.
void Blend(std::uint32_t* dst, const std::uint32_t* src, int n, const std::uint8_t tint[4], bool blend);
// Each pixel of out mixed from a and b, weights / 256 of b (four weights a pixel, one per byte);
// out may be a.
void Mix(std::uint32_t* out, const std::uint32_t* a, const std::uint32_t* b, const std::uint16_t* weights, int n);

} // namespace Platform::PixelRows
