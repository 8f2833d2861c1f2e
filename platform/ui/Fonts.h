#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Surface;

namespace Platform {

enum class TextAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };
enum class FontWeight { Regular, Bold };

// How one text is set: sizes in screen pixels.
struct TextSettings {
    int pixelSize = 36;
    FontWeight weight = FontWeight::Regular;
    int wrapWidth = 0; // > 0: lines are broken to fit this width
    TextAlign align = TextAlign::Left;
    float lineSpacing = 1.0f;
};

struct TextLayout {
    std::vector<std::string> lines;
    std::vector<int> lineWidths;
    int width = 0, height = 0; // pixels of the whole block
    int lineSkip = 0;
    int ascent = 0; // from a line's top to its baseline
};

// TrueType fonts through SDL_ttf: a regular and a bold face, then fallback fonts tried in order
// for characters the face lacks (other scripts). Fonts are opened per pixel size on first use.
// Paths that do not open are skipped (logged once). Runs of text are shaped by HarfBuzz (SDL_ttf's
// own), Thai with the Thai shaper, so that vowel and tone marks sit on their consonants.
class Fonts {
public:
    static constexpr const char* kDejaVuRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // Common places of fonts for scripts DejaVu lacks (CJK, Thai...); missing ones are skipped.
    static const std::vector<std::string>& DefaultFallbacks();

    Fonts();
    Fonts(std::string regular, std::string bold, std::vector<std::string> fallbacks);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // SDL_ttf is up and the regular face opens.
    bool Ready();
    // A fallback font tried after the ones before it; its bold face is used for bold text when
    // one lies beside it ("Loma.ttf" and "Loma-Bold.ttf").
    void AddFallback(std::string path);
    // The characters of text that no font of the chain has (in order of first appearance).
    std::vector<char32_t> Missing(std::string_view text, FontWeight weight = FontWeight::Regular);

    // Breaks text into lines ('\n', and at spaces, or between characters of an over-long word,
    // to fit settings.wrapWidth) and measures them.
    TextLayout Layout(std::string_view text, const TextSettings& settings);
    // The text in white on transparent (tint it when drawing), lines aligned by settings.align.
    // nullptr for an empty text or on failure. Free with FreeSurface.
    SDL_Surface* Render(std::string_view text, const TextSettings& settings);
    static void FreeSurface(SDL_Surface* surface);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Platform
