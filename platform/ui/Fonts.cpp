#include "platform/ui/Fonts.h"
#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include "platform/log/Log.h"

namespace Platform {

namespace {

// One decoded character and where its bytes lie in the text.
struct Glyph {
    char32_t code;
    size_t begin, end;
};

std::vector<Glyph> DecodeUtf8(std::string_view s) {
    std::vector<Glyph> out;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        char32_t code = 0xFFFD;
        if (len == 0 || i + len > s.size()) {
            len = 1; // a stray byte: one replacement character
        } else {
            code = len == 1 ? c : c & (0x7F >> len);
            for (int k = 1; k < len; ++k) {
                unsigned char cc = static_cast<unsigned char>(s[i + k]);
                if ((cc & 0xC0) != 0x80) {
                    code = 0xFFFD;
                    len = k;
                    break;
                }
                code = (code << 6) | (cc & 0x3F);
            }
        }
        out.push_back({code, i, i + len});
        i += len;
    }
    return out;
}

// Characters that belong to the one before them (combining marks, Thai vowel and tone marks) or
// that may not start a line (closing CJK punctuation, the prolonged-sound mark).
bool JoinsPrevious(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || c == 0x0E31 || (c >= 0x0E33 && c <= 0x0E3A) ||
           (c >= 0x0E47 && c <= 0x0E4E) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || c == 0x3001 ||
           c == 0x3002 || c == 0xFF0C || c == 0xFF0E || c == 0xFF01 || c == 0xFF1F || c == 0x30FC ||
           c == 0x300D || c == 0x300F || c == 0xFF09 || c == 0x3009 || c == 0x300B || c == 0x2026;
}

// The pieces a word may be broken into: a character with everything that joins it.
std::vector<std::string_view> Clusters(std::string_view word) {
    std::vector<std::string_view> out;
    size_t begin = 0;
    auto glyphs = DecodeUtf8(word);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        bool last = i + 1 == glyphs.size();
        if (last || !JoinsPrevious(glyphs[i + 1].code)) {
            out.push_back(word.substr(begin, glyphs[i].end - begin));
            begin = glyphs[i].end;
        }
    }
    return out;
}

bool IsThai(char32_t c) { return c >= 0x0E00 && c <= 0x0E7F; }

// The writing system HarfBuzz should shape a run as; Thai needs its own shaper to place its marks.
const char* ScriptOf(std::string_view text) {
    for (auto& g : DecodeUtf8(text))
        if (IsThai(g.code)) return "Thai";
    return "Zyyy";
}

// The bold face beside a regular one ("Loma.ttf" -> "Loma-Bold.ttf", "X-Regular.ttf" -> "X-Bold.ttf"),
// if that file exists.
std::string BoldSibling(const std::string& path) {
    std::string candidate;
    auto regular = path.rfind("-Regular.");
    if (regular != std::string::npos) {
        candidate = path.substr(0, regular) + "-Bold." + path.substr(regular + 9);
    } else {
        auto dot = path.rfind('.');
        if (dot == std::string::npos) return {};
        candidate = path.substr(0, dot) + "-Bold" + path.substr(dot);
    }
    if (SDL_RWops* rw = SDL_RWFromFile(candidate.c_str(), "rb")) {
        SDL_RWclose(rw);
        return candidate;
    }
    return {};
}

// Puts a rendered run (white, its shape in the alpha) into the block at (x, y), keeping the ink
// already there: a run's box reaches into the lines around it (Thai marks sit above and below the
// line), so copying its transparent pixels would erase their glyphs. The block stays pure white.
void MergeCoverage(SDL_Surface* piece, SDL_Surface* out, int x, int y) {
    SDL_Surface* src = piece->format->format == SDL_PIXELFORMAT_ARGB8888
                           ? piece
                           : SDL_ConvertSurfaceFormat(piece, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!src) return;
    SDL_LockSurface(src);
    SDL_LockSurface(out);
    for (int sy = 0; sy < src->h; ++sy) {
        int dy = y + sy;
        if (dy < 0 || dy >= out->h) continue;
        auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + sy * src->pitch);
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + dy * out->pitch);
        for (int sx = 0; sx < src->w; ++sx) {
            int dx = x + sx;
            if (dx < 0 || dx >= out->w) continue;
            Uint32 a = std::max(from[sx] >> 24, to[dx] >> 24);
            to[dx] = (a << 24) | 0x00FFFFFFu;
        }
    }
    SDL_UnlockSurface(out);
    SDL_UnlockSurface(src);
    if (src != piece) SDL_FreeSurface(src);
}

} // namespace

struct Fonts::Impl {
    std::string regular, bold;
    std::vector<std::string> fallbacks;
    std::map<std::string, std::string> boldFallbacks; // regular fallback -> its bold face
    bool ttfUp = false;
    std::map<std::pair<std::string, int>, TTF_Font*> open;
    std::set<std::string> failed;

    ~Impl() {
        for (auto& [key, font] : open)
            if (font) TTF_CloseFont(font);
        if (ttfUp) TTF_Quit();
    }

    bool Init() {
        if (ttfUp) return true;
        if (TTF_Init() != 0) {
            if (failed.insert("<init>").second) Log::Error(std::string("SDL_ttf failed to start: ") + TTF_GetError());
            return false;
        }
        ttfUp = true;
        return true;
    }

    TTF_Font* Open(const std::string& path, int px) {
        if (!Init() || path.empty() || failed.count(path)) return nullptr;
        auto key = std::make_pair(path, px);
        auto it = open.find(key);
        if (it != open.end()) return it->second;
        TTF_Font* f = TTF_OpenFont(path.c_str(), px);
        if (!f) {
            failed.insert(path);
            Log::Warning("Font '" + path + "' could not be opened: " + TTF_GetError());
            return nullptr;
        }
        open[key] = f;
        return f;
    }

    class Chain;
    struct Run {
        TTF_Font* font;
        std::string text;
    };

    static std::vector<Run> Runs(std::string_view line, Chain& chain);

    static void Shape(const Run& run) { TTF_SetFontScriptName(run.font, ScriptOf(run.text)); }

    static int Width(std::string_view line, Chain& chain) {
        int total = 0;
        for (auto& run : Runs(line, chain)) {
            int w = 0, h = 0;
            Shape(run);
            if (TTF_SizeUTF8(run.font, run.text.c_str(), &w, &h) == 0) total += w;
        }
        return total;
    }

    // Greedy wrapping of one paragraph (no '\n') into lines no wider than width.
    static void Wrap(std::string_view para, int width, Chain& chain,
                     std::vector<std::string>& out) {
        if (width <= 0 || Width(para, chain) <= width) {
            out.emplace_back(para);
            return;
        }
        std::string line;
        auto breakWord = [&](std::string_view word) {
            // Character by character, at least one per line (CJK and Thai text have no spaces
            // between words); marks stay with the character they sit on.
            std::string piece;
            for (std::string_view ch : Clusters(word)) {
                std::string trial = piece + std::string(ch);
                if (!piece.empty() && Width(trial, chain) > width) {
                    out.push_back(piece);
                    piece = std::string(ch);
                } else {
                    piece = std::move(trial);
                }
            }
            line = piece;
        };
        size_t pos = 0;
        while (pos <= para.size()) {
            size_t space = para.find(' ', pos);
            std::string_view word = para.substr(pos, space == std::string_view::npos ? std::string_view::npos : space - pos);
            if (line.empty()) {
                if (Width(word, chain) <= width) line = std::string(word);
                else breakWord(word);
            } else {
                std::string trial = line + " " + std::string(word);
                if (Width(trial, chain) <= width) {
                    line = std::move(trial);
                } else {
                    out.push_back(line);
                    line.clear();
                    if (Width(word, chain) <= width) line = std::string(word);
                    else breakWord(word);
                }
            }
            if (space == std::string_view::npos) break;
            pos = space + 1;
        }
        out.push_back(line);
    }
};

// The faces tried for one setting of text, in order: the primary face (regular for bold text
// without a bold face), then the fallbacks (their bold siblings for bold text). Each is opened at
// this size only when a character the ones before it lack asks for it: Latin text never opens
// the large CJK and Thai fonts.
class Fonts::Impl::Chain {
public:
    Chain(Impl& fonts, const TextSettings& s)
        : _fonts(fonts), _px(std::max(1, s.pixelSize)), _bold(s.weight == FontWeight::Bold),
          _slots(1 + fonts.fallbacks.size()) {}

    // The first face that opens; nullptr when none does.
    TTF_Font* Front() {
        for (size_t i = 0; i < _slots.size(); ++i)
            if (TTF_Font* f = Slot(i)) return f;
        return nullptr;
    }
    // The first face with this character; nullptr when none has it.
    TTF_Font* With(char32_t code) {
        for (size_t i = 0; i < _slots.size(); ++i)
            if (TTF_Font* f = Slot(i); f && TTF_GlyphIsProvided32(f, code)) return f;
        return nullptr;
    }

private:
    TTF_Font* Slot(size_t i) {
        if (_slots[i]) return *_slots[i];
        TTF_Font* font = nullptr;
        if (i == 0) {
            font = _fonts.Open(_bold ? _fonts.bold : _fonts.regular, _px);
            if (!font && _bold) font = _fonts.Open(_fonts.regular, _px);
        } else {
            const std::string& f = _fonts.fallbacks[i - 1];
            if (_bold)
                if (auto sibling = _fonts.boldFallbacks.find(f); sibling != _fonts.boldFallbacks.end())
                    font = _fonts.Open(sibling->second, _px);
            if (!font) font = _fonts.Open(f, _px);
        }
        _slots[i] = font;
        return font;
    }

    Impl& _fonts;
    int _px;
    bool _bold;
    std::vector<std::optional<TTF_Font*>> _slots;
};

std::vector<Fonts::Impl::Run> Fonts::Impl::Runs(std::string_view line, Chain& chain) {
    std::vector<Run> runs;
    for (auto& g : DecodeUtf8(line)) {
        TTF_Font* font = chain.With(g.code);
        if (!font) font = chain.Front();
        std::string_view bytes = g.code == 0xFFFD && g.end - g.begin == 1 ? std::string_view("\xEF\xBF\xBD")
                                                                           : line.substr(g.begin, g.end - g.begin);
        if (runs.empty() || runs.back().font != font) runs.push_back({font, {}});
        runs.back().text.append(bytes);
    }
    return runs;
}

const std::vector<std::string>& Fonts::DefaultFallbacks() {
    static const std::vector<std::string> list = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf",
        "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
        "/usr/share/fonts/truetype/tlwg/Loma.ttf", // fonts-tlwg-loma-ttf: Thai
        "/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", // fonts-wqy-microhei: Chinese, Japanese, Korean
        "/usr/share/fonts/truetype/unifont/unifont.ttf",
    };
    return list;
}

Fonts::Fonts() : Fonts(kDejaVuRegular, kDejaVuBold, {}) {
    for (auto& f : DefaultFallbacks())
        if (SDL_RWops* rw = SDL_RWFromFile(f.c_str(), "rb")) {
            SDL_RWclose(rw);
            AddFallback(f);
        }
}

Fonts::Fonts(std::string regular, std::string bold, std::vector<std::string> fallbacks)
    : _impl(std::make_unique<Impl>()) {
    _impl->regular = std::move(regular);
    _impl->bold = std::move(bold);
    _impl->fallbacks = std::move(fallbacks);
}

Fonts::~Fonts() = default;

bool Fonts::Ready() { return _impl->Open(_impl->regular, 16) != nullptr; }

void Fonts::AddFallback(std::string path) {
    if (auto bold = BoldSibling(path); !bold.empty()) _impl->boldFallbacks[path] = bold;
    _impl->fallbacks.push_back(std::move(path));
}

std::vector<char32_t> Fonts::Missing(std::string_view text, FontWeight weight) {
    std::vector<char32_t> missing;
    TextSettings settings;
    settings.pixelSize = 16;
    settings.weight = weight;
    Impl::Chain chain(*_impl, settings);
    for (auto& g : DecodeUtf8(text)) {
        if (g.code == '\n' || g.code == 0x200D || (g.code >= 0xFE00 && g.code <= 0xFE0F)) continue;
        if (!chain.With(g.code) && std::find(missing.begin(), missing.end(), g.code) == missing.end()) missing.push_back(g.code);
    }
    return missing;
}

TextLayout Fonts::Layout(std::string_view text, const TextSettings& settings) {
    TextLayout layout;
    Impl::Chain chain(*_impl, settings);
    TTF_Font* primary = chain.Front();
    if (!primary || text.empty()) return layout;
    size_t pos = 0;
    while (true) {
        size_t nl = text.find('\n', pos);
        std::string_view para = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        Impl::Wrap(para, settings.wrapWidth, chain, layout.lines);
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
    // Lines are as tall as the tallest font they use: Thai and CJK faces reach higher and lower
    // than the primary one.
    int ascent = TTF_FontAscent(primary), descent = TTF_FontDescent(primary);
    for (auto& line : layout.lines)
        for (auto& run : Impl::Runs(line, chain)) {
            ascent = std::max(ascent, TTF_FontAscent(run.font));
            descent = std::min(descent, TTF_FontDescent(run.font));
        }
    int lineHeight = std::max(TTF_FontHeight(primary), ascent - descent);
    int skip = std::max(TTF_FontLineSkip(primary), lineHeight);
    layout.ascent = ascent;
    layout.lineSkip = std::max(1, static_cast<int>(std::lround(skip * settings.lineSpacing)));
    for (auto& line : layout.lines) {
        int w = Impl::Width(line, chain);
        layout.lineWidths.push_back(w);
        layout.width = std::max(layout.width, w);
    }
    int n = static_cast<int>(layout.lines.size());
    layout.height = layout.lineSkip * (n - 1) + lineHeight;
    return layout;
}

SDL_Surface* Fonts::Render(std::string_view text, const TextSettings& settings) {
    TextLayout layout = Layout(text, settings);
    if (layout.lines.empty() || layout.width <= 0 || layout.height <= 0) return nullptr;
    Impl::Chain chain(*_impl, settings);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) {
        Log::Error(std::string("Text surface could not be created: ") + SDL_GetError());
        return nullptr;
    }
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    int baseAscent = layout.ascent;
    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        int lw = layout.lineWidths[i];
        int x = settings.align == TextAlign::Left ? 0
                : settings.align == TextAlign::Right ? layout.width - lw
                                                     : (layout.width - lw) / 2;
        int y = static_cast<int>(i) * layout.lineSkip;
        for (auto& run : Impl::Runs(layout.lines[i], chain)) {
            Impl::Shape(run);
            SDL_Surface* piece = TTF_RenderUTF8_Blended(run.font, run.text.c_str(), white);
            if (!piece) continue;
            MergeCoverage(piece, out, x, y + baseAscent - TTF_FontAscent(run.font));
            SDL_FreeSurface(piece);
            int w = 0, h = 0;
            TTF_SizeUTF8(run.font, run.text.c_str(), &w, &h); // advance as measured by the layout
            x += w;
        }
    }
    return out;
}

void Fonts::FreeSurface(SDL_Surface* surface) {
    if (surface) SDL_FreeSurface(surface);
}

} // namespace Platform
