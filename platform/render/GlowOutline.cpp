/*
 * Draws soft glowing lines by stretching and tinting white textures whose alpha holds the glow's
 * falloff. Draw() lays a strip along each edge of a closed path and a dot on its sharp corners;
 * DrawCircle() uses one ready-made ring per layer instead. Both stack three layers, widest first,
 * with alpha scaled by a strength capped at 1. The textures are built on first use, kept in the
 * object and built again once their Raw() is null.
 */
#include "platform/render/GlowOutline.h"
#include <SDL.h>
#include <algorithm>
#include <cmath>
#include "platform/assets/Texture.h"
#include "platform/render/Renderer.h"

namespace Platform {

namespace {
constexpr int kStripLength = 4, kStripWidth = 32;
constexpr float kTurn = 6.28318530717959f; // a full turn in radians
} // namespace

namespace {
// The glow's profile across the line: 1 on its centre line, 0 at its edge (d from -1 to 1).
float Profile(float d) {
    // Past the edge the clamp gives exactly 0, which keeps the corners of the square dot and ring
    // textures transparent. Halfway out, d = 0.5 gives exp(-1) * 0.75 = 0.276, an alpha of 70.
    d = std::min(std::fabs(d), 1.0f);
    return std::exp(-d * d * 4.0f) * (1 - d * d);
}

// White with the profile as alpha (the tint gives the colour); radial: by distance from the centre.
std::shared_ptr<Texture> MakeGlowTexture(Renderer& renderer, int w, int h, bool radial) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    auto* px = static_cast<Uint8*>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Sampled at pixel centres so both halves match: with h = 32 the first row gives
            // -0.969 and the last +0.969.
            float dy = (y + 0.5f - h / 2.0f) / (h / 2.0f);
            float dx = radial ? (x + 0.5f - w / 2.0f) / (w / 2.0f) : 0;
            Uint8* p = px + y * s->pitch + x * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<Uint8>(std::lround(Profile(std::sqrt(dx * dx + dy * dy)) * 255));
        }
    auto texture = renderer.CreateTexture(s);
    SDL_FreeSurface(s);
    return texture;
}
} // namespace

void GlowOutline::Make(Renderer& renderer) {
    if (!_strip || !_strip->Raw()) _strip = MakeGlowTexture(renderer, kStripLength, kStripWidth, false);
    if (!_dot || !_dot->Raw()) _dot = MakeGlowTexture(renderer, kStripWidth, kStripWidth, true);
}

void GlowOutline::Draw(Renderer& renderer, const std::vector<Vec2>& path, float strength, const Style& style) {
    if (path.size() < 2 || strength <= 0) return;
    Make(renderer);
    // If either texture could not be made nothing is drawn, and the next call tries again.
    if (!_strip || !_dot) return;
    strength = std::min(strength, 1.0f);
    struct Layer {
        float width;
        Color tint;
    };
    const Layer layers[] = {
        {style.width * 1.5f, {style.halo.r, style.halo.g, style.halo.b, style.halo.a * strength}},
        {style.width, {style.glow.r, style.glow.g, style.glow.b, style.glow.a * strength}},
        {style.width * 0.35f, {1.0f, 0.97f, 0.88f, strength}},
    };
    for (const auto& layer : layers) {
        for (size_t i = 0; i < path.size(); ++i) {
            Vec2 a = path[i], b = path[(i + 1) % path.size()];
            if (path.size() == 2 && i == 1) break; // a single edge, not there and back
            Vec2 d = b - a;
            float length = std::sqrt(d.x * d.x + d.y * d.y);
            // Also passes over repeated points, which would otherwise leave a 2 px dab at angle 0.
            if (length < 0.5f) continue;
            float angle = std::atan2(d.y, d.x) * 360.0f / kTurn;
            // A pixel longer at each end: the strips of a gentle bend meet without a gap.
            renderer.DrawTexture(*_strip, ScreenRect::FromCenter((a + b) * 0.5f, {length + 2, layer.width}), layer.tint,
                                 angle);
        }
        // Sharp corners get a round join; the gentle bends of a circle need none (a dot there
        // would show as a bead where it doubles the strips' light).
        for (size_t i = 0; i < path.size() && path.size() > 2; ++i) {
            // Adding the size before taking 1 away keeps the unsigned index from wrapping at i =
            // 0, where the previous point is the last one.
            Vec2 in = path[i] - path[(i + path.size() - 1) % path.size()], out = path[(i + 1) % path.size()] - path[i];
            // atan2 of cross and dot gives the turn between the edges without normalising them. A
            // square's corner has dot = 0, so 90 degrees and a dot; a 48-sided circle turns 7.5
            // degrees at each point and gets none.
            float cross = in.x * out.y - in.y * out.x, dot = in.x * out.x + in.y * out.y;
            if (std::fabs(std::atan2(cross, dot)) < kTurn / 18) continue; // under 20 degrees
            renderer.DrawTexture(*_dot, ScreenRect::FromCenter(path[i], {layer.width, layer.width}), layer.tint);
        }
    }
}

std::shared_ptr<Texture> GlowOutline::Ring(Renderer& renderer, int radius, int width) {
    // This adds an empty entry for a new size before the count below is checked. Clearing the map
    // leaves the reference dangling, so that branch must start over and not touch ring again.
    auto& ring = _rings[{radius, width}];
    if (ring && ring->Raw()) return ring;
    if (_rings.size() > 64) { // rooms hold a few circles; sizes that come and go are dropped
        _rings.clear();
        return Ring(renderer, radius, width);
    }
    // The band reaches width / 2 beyond the radius, plus a pixel of margin on each side: radius
    // 100 and width 20 give 222. DrawCircle() repeats this sum to draw the ring at its own size,
    // so change both together.
    const int size = 2 * radius + width + 2;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    auto* px = static_cast<Uint8*>(s->pixels);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = x + 0.5f - size / 2.0f, dy = y + 0.5f - size / 2.0f;
            // 0 on the circle, -1 and 1 at the band's inner and outer edges. With radius 100 and
            // width 20, a pixel 105 from the centre gets 0.5.
            float d = (std::sqrt(dx * dx + dy * dy) - static_cast<float>(radius)) / (width / 2.0f);
            Uint8* p = px + y * s->pitch + x * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<Uint8>(std::lround(Profile(d) * 255));
        }
    ring = renderer.CreateTexture(s);
    SDL_FreeSurface(s);
    return ring;
}

void GlowOutline::DrawCircle(Renderer& renderer, Vec2 centre, float radius, float strength, const Style& style) {
    // Written as a negation so that a NaN radius is turned away too.
    if (strength <= 0 || !(radius > 0)) return;
    strength = std::min(strength, 1.0f);
    // Whole pixels make the cache key, so a slowly changing radius reuses rings; the cap bounds
    // the texture's size.
    const int r = static_cast<int>(std::lround(std::min(radius, 4096.0f)));
    const std::pair<float, Color> layers[] = {
        {style.width * 1.5f, {style.halo.r, style.halo.g, style.halo.b, style.halo.a * strength}},
        {style.width, {style.glow.r, style.glow.g, style.glow.b, style.glow.a * strength}},
        {style.width * 0.35f, {1.0f, 0.97f, 0.88f, strength}},
    };
    for (const auto& [width, tint] : layers) {
        // At least 2, so Ring() never divides by a zero width.
        const int w = std::max(2, static_cast<int>(std::lround(width)));
        auto ring = Ring(renderer, r, w);
        if (!ring) continue;
        const float size = static_cast<float>(2 * r + w + 2);
        renderer.DrawTexture(*ring, ScreenRect::FromCenter(centre, {size, size}), tint);
    }
}

std::vector<Vec2> CirclePath(Vec2 centre, float radius, int segments) {
    std::vector<Vec2> out;
    if (segments < 3) segments = 3;
    out.reserve(static_cast<size_t>(segments));
    // The first point is not repeated at the end, since Draw() joins the last point to it. Four
    // segments of radius 10 around the origin give (10, 0), (0, 10), (-10, 0) and (0, -10).
    for (int i = 0; i < segments; ++i) {
        float t = kTurn * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back({centre.x + radius * std::cos(t), centre.y + radius * std::sin(t)});
    }
    return out;
}

} // namespace Platform
