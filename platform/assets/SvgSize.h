#pragma once
#include <optional>
#include <string_view>
#include "platform/core/Math.h"

namespace Platform {

// The size an SVG document declares, in pixels at 96 dpi, read the way the rasteriser reads it:
// the root element's width and height, else its viewBox. None when neither is usable.
std::optional<Vec2> ReadSvgSize(std::string_view document);

// Width and height from a PNG header; none if the data is not a PNG.
std::optional<Vec2> ReadPngSize(std::string_view data);

} // namespace Platform
