/*
 * Finds tags and attributes in SVG text by plain searching, without an XML parser, and works out a
 * picture's size from them or from a PNG's first bytes. ReadSvgSize cuts out the root tag, looks
 * up its attributes as spans, and converts their values, falling back on the viewBox. Spans are
 * offsets into the text that was searched, so those of an attribute count from the start of the
 * tag, not of the document.
 */
#include "platform/assets/SvgSize.h"
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

namespace Platform {
namespace {

// Value of attribute name inside one tag's text; none when absent.
std::optional<std::string> Attribute(std::string_view tag, std::string_view name) {
    auto span = FindSvgAttribute(tag, name);
    if (!span) return std::nullopt;
    return std::string(tag.substr(span->begin, span->end - span->begin));
}

// A length with its unit converted to pixels at 96 dpi; none for percentages or garbage.
std::optional<float> Length(const std::string& text) {
    const char* s = text.c_str();
    char* end = nullptr;
    float v = std::strtof(s, &end);
    if (end == s) return std::nullopt;
    std::string unit(end);
    while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
    if (unit.empty() || unit == "px") return v;
    // A point is 1/72 inch, so 12pt gives 12 * 96 / 72 = 16 pixels.
    if (unit == "pt") return v * 96.0f / 72.0f;
    if (unit == "pc") return v * 16.0f;
    if (unit == "mm") return v * 96.0f / 25.4f;
    if (unit == "cm") return v * 96.0f / 2.54f;
    if (unit == "in") return v * 96.0f;
    return std::nullopt;
}

} // namespace

std::optional<TextSpan> FindSvgAttribute(std::string_view tag, std::string_view name) {
    size_t pos = 0;
    while ((pos = tag.find(name, pos)) != std::string_view::npos) {
        // Whitespace must come before the name, or "width" would match inside "stroke-width".
        bool startOk = pos > 0 && std::isspace(static_cast<unsigned char>(tag[pos - 1]));
        size_t p = pos + name.size();
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
        if (startOk && p < tag.size() && tag[p] == '=') {
            ++p;
            while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
            if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
                size_t end = tag.find(tag[p], p + 1);
                if (end == std::string_view::npos) return std::nullopt;
                // The span leaves out both quotes: in <svg width="10" the opening quote is at 11
                // and the span is {12, 14}.
                return TextSpan{p + 1, end};
            }
        }
        pos += name.size();
    }
    return std::nullopt;
}

std::optional<TextSpan> FindSvgRootTag(std::string_view doc) {
    size_t pos = 0;
    for (;;) {
        pos = doc.find('<', pos);
        if (pos == std::string_view::npos) return std::nullopt;
        if (doc.substr(pos, 4) == "<!--") {
            pos = doc.find("-->", pos);
            if (pos == std::string_view::npos) return std::nullopt;
            // The search resumes at the comment's end, so an "<svg" written inside a comment is
            // not taken for the root.
            continue;
        }
        if (doc.substr(pos, 4) == "<svg" && pos + 4 < doc.size() &&
            (std::isspace(static_cast<unsigned char>(doc[pos + 4])) || doc[pos + 4] == '>'))
            break;
        ++pos;
    }
    size_t end = doc.find('>', pos);
    if (end == std::string_view::npos) return std::nullopt;
    return TextSpan{pos, end};
}

std::optional<std::array<float, 4>> ParseSvgViewBox(std::string_view text) {
    std::string numbers(text);
    std::replace(numbers.begin(), numbers.end(), ',', ' ');
    std::array<float, 4> v{};
    const char* s = numbers.c_str();
    // strtof skips leading spaces and leaves e at the first character it did not use, where the
    // next number starts; "0,0,100,50" gives {0, 0, 100, 50}. Text after the fourth number is
    // ignored.
    for (float& x : v) {
        char* e = nullptr;
        x = std::strtof(s, &e);
        if (e == s) return std::nullopt;
        s = e;
    }
    return v;
}

std::optional<Vec2> ReadSvgSize(std::string_view doc) {
    auto root = FindSvgRootTag(doc);
    if (!root) return std::nullopt;
    std::string_view tag = doc.substr(root->begin, root->end - root->begin);

    std::optional<float> w, h;
    if (auto a = Attribute(tag, "width")) w = Length(*a);
    if (auto a = Attribute(tag, "height")) h = Length(*a);
    // Each side falls back by itself: width="200" with no height and viewBox="0 0 100 50" gives
    // 200 by 50. A percentage counts as missing here, since Length returns none for it.
    if (!w || !h) {
        if (auto vb = Attribute(tag, "viewBox"))
            if (auto v = ParseSvgViewBox(*vb)) {
                if (!w) w = (*v)[2];
                if (!h) h = (*v)[3];
            }
    }
    if (!w || !h || *w <= 0 || *h <= 0) return std::nullopt;
    return Vec2{*w, *h};
}

std::optional<Vec2> ReadPngSize(std::string_view d) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The 8-byte signature, the chunk's length and type (4 bytes each), then width and height (4
    // each) make 24 bytes.
    if (d.size() < 24) return std::nullopt;
    for (int i = 0; i < 8; ++i)
        if (static_cast<unsigned char>(d[i]) != sig[i]) return std::nullopt;
    if (d.substr(12, 4) != "IHDR") return std::nullopt;
    // Reads four bytes, highest first: 00 00 04 38 is 1080. Going through unsigned char keeps
    // bytes of 0x80 and up from being sign-extended.
    auto be = [&](size_t o) {
        return (static_cast<unsigned>(static_cast<unsigned char>(d[o])) << 24) |
               (static_cast<unsigned>(static_cast<unsigned char>(d[o + 1])) << 16) |
               (static_cast<unsigned>(static_cast<unsigned char>(d[o + 2])) << 8) |
               static_cast<unsigned>(static_cast<unsigned char>(d[o + 3]));
    };
    unsigned w = be(16), h = be(20);
    if (w == 0 || h == 0) return std::nullopt;
    return Vec2{static_cast<float>(w), static_cast<float>(h)};
}

} // namespace Platform
