#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include "platform/scene/Handle.h"

namespace Platform {
class Container;
class Fonts;
class GameObject;
class UiCanvas;
class UiLabel;
class UiRoot;
} // namespace Platform

namespace Vaultry::App {

class Engine;

// Designers' hot reload (--dev): F5 builds the current room again from its file, and so does
// saving the file (its modification time is polled). The file is read and checked by the scene
// loader with the game's asset checks before anything changes; a broken file leaves the room
// being played as it is and shows the problem (file, object path, field) on screen until the next
// reload succeeds.
class RoomReloader {
public:
    // The file's modification time is looked at this often, in frames.
    static constexpr long kPollFrames = 15;

    RoomReloader(Engine& engine, std::shared_ptr<Platform::Fonts> fonts);
    ~RoomReloader();

    // Once a frame, with the game scene's container (none before it is composed).
    void Tick(Platform::Container* container);
    // The problem's panel, above the game.
    void Draw(Platform::UiCanvas& canvas);

    // Reads, checks and rebuilds the current room; the problem when it was not reloaded.
    std::optional<std::string> Reload(Platform::Container& container);
    // The problem shown on screen ("" when none).
    const std::string& Message() const { return _message; }
    int Reloads() const { return _reloads; }

private:
    void Show(const std::string& message);
    void Watch(const std::string& file);
    static std::optional<std::filesystem::file_time_type> ModifiedAt(const std::string& file);

    Engine& _engine;
    std::string _message;
    int _reloads = 0;
    std::string _watched; // the current room's file
    int _watchedLevel = -1;
    std::optional<std::filesystem::file_time_type> _seen;
    bool _pending = false; // asked for while a window covers the room: done once it is uncovered
    Platform::Handle<Platform::UiRoot> _root;
    Platform::Handle<Platform::GameObject> _panel;
    Platform::Handle<Platform::UiLabel> _label;
};

} // namespace Vaultry::App
