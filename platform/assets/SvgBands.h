#pragma once
#include <string_view>

struct SDL_Surface;

namespace Platform {

// Rasterises an SVG in horizontal bands, side by side on `bands` threads: each band is the same
// document rendered through its viewBox moved down to that band, so the picture comes out as one
// rasterisation of the whole would (the same size and, but for rounding in the last bit of a
// coordinate, the same pixels) in a fraction of the time. In SDL_PIXELFORMAT_ARGB8888.
// None when the document does not lend itself to it (a root size in other units than pixels, a
// viewBox of another shape than its size, an aspect-ratio rule) or a band fails: the caller then
// rasterises it whole, which also names what is wrong with it.
SDL_Surface* RasterizeSvgInBands(std::string_view document, int width, int height, int bands);

// How many bands a picture of this size is worth on this machine: 1 (whole) for small pictures or
// a single core.
int SvgBandsFor(int width, int height);

} // namespace Platform
