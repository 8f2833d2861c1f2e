#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "locks/widgets/Button.h"
#include "platform/serial/SceneLoader.h"
#include "shell/audio/AudioPlayer.h"
#include "shell/audio/MusicPlayer.h"

namespace Platform {
class Audio;
class Container;
} // namespace Platform

namespace Vaultry::Settings {
class RoomsData;
struct TipsData;
}

namespace Vaultry {

// One view template per window, in the order the game lists them. A window whose screen is not
// part of this build yet has no template.
struct Windows {
    using Template = std::shared_ptr<const Platform::SceneTemplate>;
    Template Menu, Levels, Options, Tips, Game, LevelEnd, Pause, CodelockView, RingLock, DoorLock, WiresLock,
        CompassLock, BarleyBreakLock;
};

} // namespace Vaultry

namespace Vaultry::Installers {

// The settings asset (assets/settings.json): the windows' view files, the room list, the hint
// texts, button and audio settings. It installs first, binding its records as instances:
// RoomsData, TipsData, Windows, the button settings, the music settings and the audio settings.
//
//   {"_windows": {"Menu": "views/menu", ...}, "_roomsData": ["rooms/01", ...],
//    "_tipsData": {"Tips": ["Hint.Level01", ...]}, "_buttonSettings": {"Sound": "button"},
//    "_musicSettings": {"Themes": ["quiet_study", ...]}, "_audioSettings": {"Mixer": "Master"}}
//
// Every problem is a Platform::LoadError naming the file and the member.
class VaultrySettings {
public:
    static VaultrySettings Load(const std::filesystem::path& assetDir, Platform::Audio* audio,
                                const Platform::Assets* assets);
    // Load in two steps: the files (any thread: the settings and the views they name), then the
    // sounds and music through the audio device (its thread). Problems are reported as Load's.
    static VaultrySettings LoadFiles(const std::filesystem::path& assetDir);
    void LoadClips(Platform::Audio& audio, const Platform::Assets& assets);

    void InstallBindings(Platform::Container& container) const;

    std::shared_ptr<Windows> _windows;
    std::vector<std::string> _roomsData;      // room files, in level order
    std::shared_ptr<Settings::RoomsData> _rooms; // the same list, read as levels ask for their rooms
    std::shared_ptr<Settings::TipsData> _tipsData; // the names of the hint texts, one per level
    std::string _buttonSound;                 // the sound buttons play when pressed
    std::shared_ptr<Widgets::Button::Settings> _buttonSettings;
    std::shared_ptr<Common::MusicPlayer::Settings> _musicSettings;
    std::shared_ptr<Common::AudioPlayer::Settings> _audioSettings;
    std::string _file;                        // where these were read from
    std::vector<std::string> _musicThemes;    // the music files, loaded by LoadClips
};

} // namespace Vaultry::Installers
