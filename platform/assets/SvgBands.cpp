#include "platform/assets/SvgBands.h"
#include "platform/assets/SvgSize.h"
#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Platform {
namespace {

// A plain number, optionally in "px"; none for other units or garbage.
std::optional<float> Pixels(std::string_view text) {
    std::string s(text);
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    if (end == s.c_str() || !std::isfinite(v)) return std::nullopt;
    std::string unit(end);
    while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
    if (!unit.empty() && unit != "px") return std::nullopt;
    return v;
}

std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

// The root element and what the bands change in it.
struct Root {
    size_t begin = 0, end = 0; // "<svg" .. '>' (exclusive)
    float width = 0, height = 0;
    float vx = 0, vy = 0, vw = 0, vh = 0;
};

std::optional<Root> ReadRoot(std::string_view doc) {
    auto at = FindSvgRootTag(doc);
    if (!at) return std::nullopt;
    Root r;
    r.begin = at->begin;
    r.end = at->end;
    std::string_view tag = doc.substr(r.begin, r.end - r.begin);
    if (FindSvgAttribute(tag, "preserveAspectRatio")) return std::nullopt;
    auto value = [&](const char* name) -> std::optional<std::string_view> {
        auto span = FindSvgAttribute(tag, name);
        if (!span) return std::nullopt;
        return tag.substr(span->begin, span->end - span->begin);
    };
    std::optional<float> w, h;
    if (auto v = value("width")) {
        w = Pixels(*v);
        if (!w) return std::nullopt;
    }
    if (auto v = value("height")) {
        h = Pixels(*v);
        if (!h) return std::nullopt;
    }
    if (auto vb = value("viewBox")) {
        auto v = ParseSvgViewBox(*vb);
        if (!v) return std::nullopt;
        r.vx = (*v)[0], r.vy = (*v)[1], r.vw = (*v)[2], r.vh = (*v)[3];
        r.width = w.value_or(r.vw);
        r.height = h.value_or(r.vh);
    } else {
        if (!w || !h) return std::nullopt;
        r.width = *w, r.height = *h;
        r.vw = *w, r.vh = *h;
    }
    if (!(r.width > 0 && r.height > 0 && r.vw > 0 && r.vh > 0)) return std::nullopt;
    // The bands rely on one scale for both axes, with nothing centred.
    const double sx = r.width / r.vw, sy = r.height / r.vh;
    if (std::fabs(sx - sy) > 1e-6 * std::max(sx, sy)) return std::nullopt;
    return r;
}

// The document with its root size and viewBox set to rows [top, top + rows) of the picture at
// `scale` (pixels per unit of the root size).
std::string BandDocument(std::string_view doc, const Root& r, float scale, int top, int rows) {
    const double unitsPerView = static_cast<double>(r.vh) / r.height;
    const double offset = top / static_cast<double>(scale), height = rows / static_cast<double>(scale);
    std::string tag = "<svg";
    std::string_view old = doc.substr(r.begin + 4, r.end - r.begin - 4);
    // Every attribute but the three the band sets, as written.
    std::string rest(old);
    for (const char* name : {"width", "height", "viewBox"}) {
        auto span = FindSvgAttribute(rest, name);
        if (!span) continue;
        size_t nameAt = rest.rfind(name, span->begin);
        rest.erase(nameAt, span->end + 1 - nameAt);
    }
    // Appended piece by piece (a chain of + trips a false -Wrestrict in GCC 12's release build).
    for (const std::string& piece : {std::string(" width=\""), Number(r.width), std::string("\" height=\""), Number(height),
                                     std::string("\" viewBox=\""), Number(r.vx), std::string(" "),
                                     Number(r.vy + offset * unitsPerView), std::string(" "), Number(r.vw), std::string(" "),
                                     Number(height * unitsPerView), std::string("\"")})
        tag += piece;
    tag += rest;
    std::string out;
    out.reserve(doc.size() + 64);
    out.append(doc.substr(0, r.begin));
    out += tag;
    out.append(doc.substr(r.end));
    return out;
}

SDL_Surface* Rasterize(const std::string& doc, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(doc.data(), static_cast<int>(doc.size()));
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
    if (rw) SDL_RWclose(rw);
    return s;
}

} // namespace

SDL_Surface* RasterizeSvgInBands(std::string_view document, int width, int height, int bands) {
    auto root = ReadRoot(document);
    if (!root || width <= 0 || height <= 0 || bands < 2) return nullptr;
    // The scale and the size the whole would be rasterised at (as the rasteriser works them out).
    const float scale = std::min(static_cast<float>(width) / root->width, static_cast<float>(height) / root->height);
    const int outW = static_cast<int>(std::ceil(root->width * scale));
    const int outH = static_cast<int>(std::ceil(root->height * scale));
    bands = std::min(bands, outH);
    if (bands < 2) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;

    auto band = [&](int k) -> bool {
        const int top = outH * k / bands, rows = outH * (k + 1) / bands - top;
        SDL_Surface* s = Rasterize(BandDocument(document, *root, scale, top, rows), outW, rows);
        bool ok = s && s->w == outW && s->h >= rows;
        // Converted straight into its rows, in the textures' format, as converting the whole would.
        // (Pixels only: a blit would map the band onto the one destination from several threads.)
        if (ok)
            ok = SDL_ConvertPixels(outW, rows, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_ARGB8888,
                                   static_cast<Uint8*>(out->pixels) + static_cast<size_t>(top) * out->pitch,
                                   out->pitch) == 0;
        if (s) SDL_FreeSurface(s);
        return ok;
    };
    std::vector<std::future<bool>> others;
    for (int k = 1; k < bands; ++k) others.push_back(std::async(std::launch::async, band, k));
    bool ok = band(0);
    for (auto& f : others) ok = f.get() && ok;
    if (!ok) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}

int SvgBandsFor(int width, int height) {
    // Below a quarter of a megapixel a picture rasterises in a few milliseconds: not worth threads.
    if (static_cast<long long>(width) * height < 512LL * 512) return 1;
    // Each band sets up every shape of the document again and rasterises only its rows, so more
    // bands keep paying off past four (the menu's background on a busy machine: 58 ms whole,
    // 26-32 in four bands, 18-21 in eight).
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<int>(std::min(8u, cores));
}

} // namespace Platform
