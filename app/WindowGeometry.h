#pragma once
#include <filesystem>
#include <optional>
#include <vector>
#include "platform/render/Window.h"

namespace Vaultry::App {

// The window's place and size between runs, in the data folder ("window.json"), apart from the
// preference store.
struct WindowGeometry {
    static constexpr const char* FileName = "window.json";
    // The smallest window brought back, and how much of its top edge must lie on one display so
    // that it can still be grabbed.
    static constexpr int MinSize = 200;
    static constexpr int GrabWidth = 100, GrabHeight = 40;

    // The stored geometry; none when absent, unreadable or not four whole numbers.
    static std::optional<Platform::Window::Geometry> Load(const std::filesystem::path& dataDir);
    // Written whole or not at all (through a temporary file); false on failure.
    static bool Save(const std::filesystem::path& dataDir, const Platform::Window::Geometry& geometry);
    // Whether a geometry still fits the displays: big enough, no bigger than the display it is on,
    // and its top edge grabbable on it.
    static bool Fits(const Platform::Window::Geometry& geometry, const std::vector<Platform::Window::Geometry>& displays);
};

} // namespace Vaultry::App
