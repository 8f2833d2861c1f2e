#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include "platform/core/Math.h"

namespace Platform {

// The size an SVG document declares, in pixels at 96 dpi, read the way the rasteriser reads it:
// the root element's width and height, else its viewBox. None when neither is usable.
std::optional<Vec2> ReadSvgSize(std::string_view document);

// Where the root element's start tag is in the document: from "<svg" up to its closing '>'
// (exclusive), past the prolog and comments. None without one.
struct TextSpan {
    size_t begin, end;
};
std::optional<TextSpan> FindSvgRootTag(std::string_view document);
// Where the value of attribute `name` is in one tag's text, between its quotes; none when absent.
std::optional<TextSpan> FindSvgAttribute(std::string_view tag, std::string_view name);
// The four numbers of a viewBox value (separated by spaces or commas); none when fewer.
std::optional<std::array<float, 4>> ParseSvgViewBox(std::string_view text);

// Width and height from a PNG header; none if the data is not a PNG.
std::optional<Vec2> ReadPngSize(std::string_view data);

} // namespace Platform
