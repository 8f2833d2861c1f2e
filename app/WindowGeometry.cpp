/*
 * Keeps the window's rectangle across runs and judges whether a stored one can still be used. Save
 * writes the four numbers to a JSON file that Load reads back, and Load rejects the whole record
 * if one number is bad. Fits is a separate test against the displays given, since Load knows
 * nothing of screens.
 */
#include "app/WindowGeometry.h"
#include "platform/core/JsonText.h"
#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

namespace Vaultry::App {

using Platform::Window;

std::optional<Window::Geometry> WindowGeometry::Load(const std::filesystem::path& dataDir) {
    std::ifstream in(dataDir / FileName);
    if (!in) return std::nullopt;
    auto j = Platform::TryParseJson(in);
    if (!j.is_object()) return std::nullopt;
    Window::Geometry g;
    for (auto [key, value] : {std::pair{"x", &g.x}, {"y", &g.y}, {"width", &g.width}, {"height", &g.height}}) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_number_integer()) return std::nullopt;
        auto v = it->get<long long>();
        // The bound makes the cast to int lossless and keeps sums such as g.x + g.width in Fits
        // far from overflow.
        if (v < -1000000 || v > 1000000) return std::nullopt;
        *value = static_cast<int>(v);
    }
    return g;
}

bool WindowGeometry::Save(const std::filesystem::path& dataDir, const Window::Geometry& g) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    const auto file = dataDir / FileName;
    const auto temp = dataDir / (std::string(FileName) + ".tmp");
    {
        std::ofstream out(temp, std::ios::trunc);
        out << Platform::JsonText(nlohmann::json{{"x", g.x}, {"y", g.y}, {"width", g.width}, {"height", g.height}}) << "\n";
        // A failed open or write surfaces here, before the rename, so the previous file stays
        // untouched.
        if (!out.flush()) return false;
    }
    std::filesystem::rename(temp, file, ec);
    return !ec;
}

bool WindowGeometry::Fits(const Window::Geometry& g, const std::vector<Window::Geometry>& displays) {
    if (g.width < MinSize || g.height < MinSize) return false;
    for (const auto& d : displays) {
        if (g.width > d.width || g.height > d.height) continue;
        // The top strip of the window (its title bar's place) overlapping this display.
        const int left = std::max(g.x, d.x), right = std::min(g.x + g.width, d.x + d.width);
        const int top = std::max(g.y, d.y), bottom = std::min(g.y + GrabHeight, d.y + d.height);
        // On a 1920x1080 display at 0,0, a window at x 1850 shows 1920 - 1850 = 70 pixels, under
        // GrabWidth, and is refused.
        if (right - left >= GrabWidth && bottom - top >= GrabHeight) return true;
    }
    return false;
}

} // namespace Vaultry::App
