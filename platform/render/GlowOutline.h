#pragma once
#include <map>
#include <memory>
#include <vector>
#include "platform/core/Math.h"

namespace Platform {

class Renderer;
class Texture;

// Draws closed paths as a soft glowing line: a dark halo that keeps the line readable over light
// backdrops, a coloured glow and a bright core for dark ones. Each edge is one stretched, rotated
// strip of a small soft-edged texture, each corner a round soft dot of the same profile (a round
// join); both textures are made on first use.
class GlowOutline {
public:
    struct Style {
        Color glow{1.0f, 0.84f, 0.45f, 1}; // warm candle light
        Color halo{0.05f, 0.03f, 0.02f, 0.55f};
        float width = 22;                  // screen pixels across the glow
    };

    // The path in screen pixels (y up), closed back to its first point; strength 0 to 1 scales
    // every layer's alpha. Paths of fewer than two points draw nothing.
    void Draw(Renderer& renderer, const std::vector<Vec2>& path, float strength) { Draw(renderer, path, strength, Style{}); }
    void Draw(Renderer& renderer, const std::vector<Vec2>& path, float strength, const Style& style);
    // A circle (screen pixels), drawn as whole rings so its line stays smooth.
    void DrawCircle(Renderer& renderer, Vec2 centre, float radius, float strength) {
        DrawCircle(renderer, centre, radius, strength, Style{});
    }
    void DrawCircle(Renderer& renderer, Vec2 centre, float radius, float strength, const Style& style);

private:
    void Make(Renderer& renderer);
    std::shared_ptr<Texture> Ring(Renderer& renderer, int radius, int width);
    std::shared_ptr<Texture> _strip, _dot;
    std::map<std::pair<int, int>, std::shared_ptr<Texture>> _rings; // by radius and line width, in pixels
};

// A circle as a closed path of `segments` points.
std::vector<Vec2> CirclePath(Vec2 centre, float radius, int segments = 48);

} // namespace Platform
