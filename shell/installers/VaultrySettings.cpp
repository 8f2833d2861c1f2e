/*
 * Reads settings.json into records and binds them in the container. Loading has two stages:
 * LoadFiles parses and checks the text, reads the view templates and keeps the sound and music
 * names as strings, then LoadClips turns those names into clips through the audio device. The file
 * path stays in the record between the stages, so a clip that fails later is still reported
 * against the settings file and its member. InstallBindings then shares the same record objects
 * with the container, so their consumers see what LoadClips filled in.
 */
#include "shell/installers/VaultrySettings.h"
#include "platform/core/JsonText.h"
#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>
#include "platform/audio/Audio.h"
#include "platform/di/Container.h"
#include "hints/tips/TipsData.h"
#include "rooms/settings/RoomsData.h"

namespace Vaultry::Installers {

using nlohmann::json;

namespace {
// Carries the file name through the parsing helpers, so that each failure can name both the file
// and the full path of the member.
struct Reader {
    std::string file;
    [[noreturn]] void Fail(const std::string& member, const std::string& what) const {
        throw Platform::LoadError(file + ": member \"" + member + "\" " + what);
    }
    // The path argument is the parent's prefix, including its dot. contains() is false for a value
    // that is not an object, so "_buttonSettings": 5 passes the first lookup and then fails as
    // "_buttonSettings.Sound" is missing. The test must come before the const operator[], which
    // has undefined behaviour for an absent key.
    const json& Member(const json& j, const std::string& name, const std::string& path) const {
        if (!j.contains(name)) Fail(path + name, "is missing");
        return j[name];
    }
    std::string String(const json& j, const std::string& path) const {
        if (!j.is_string()) Fail(path, "must be a string");
        return j.get<std::string>();
    }
};
} // namespace

VaultrySettings VaultrySettings::Load(const std::filesystem::path& assetDir, Platform::Audio* audio,
                                      const Platform::Assets* assets) {
    VaultrySettings s = LoadFiles(assetDir);
    // Without both an audio device and assets the result holds just the names; LoadClips can still
    // be called on it later.
    if (audio && assets) s.LoadClips(*audio, *assets);
    return s;
}

VaultrySettings VaultrySettings::LoadFiles(const std::filesystem::path& assetDir) {
    std::filesystem::path path = assetDir / "settings.json";
    Reader r{path.string()};
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Platform::LoadError(r.file + ": cannot open the file");
    std::stringstream ss;
    ss << in.rdbuf();
    json doc;
    try {
        doc = Platform::ParseJson(ss.str());
    } catch (const json::exception& e) { // also numbers out of range
        throw Platform::LoadError(r.file + ": not valid JSON (" + e.what() + ")");
    }
    // Checked before the loop below, since items() also walks arrays and would report their
    // indices as unknown settings.
    if (!doc.is_object()) throw Platform::LoadError(r.file + ": the file must hold one object");
    // Unknown names are rejected before the required ones are looked up, so a misspelled
    // "_roomData" is reported as not a setting rather than as a missing "_roomsData".
    for (auto& [k, v] : doc.items())
        if (k != "_windows" && k != "_roomsData" && k != "_tipsData" && k != "_buttonSettings" &&
            k != "_musicSettings" && k != "_audioSettings")
            r.Fail(k, "is not a setting");

    VaultrySettings s;
    s._file = r.file;
    s._windows = std::make_shared<Windows>();
    const json& windows = r.Member(doc, "_windows", "");
    if (!windows.is_object()) r.Fail("_windows", "must be an object");
    // Pairs each name in the file with the slot it fills. The pointers lead into the shared
    // Windows record, which already exists and stays in place while they are used. A new window
    // needs an entry here, or its name is refused below.
    std::pair<const char*, Windows::Template*> slots[] = {
        {"Menu", &s._windows->Menu},         {"Levels", &s._windows->Levels},
        {"Options", &s._windows->Options},   {"Tips", &s._windows->Tips},
        {"Game", &s._windows->Game},         {"LevelEnd", &s._windows->LevelEnd},
        {"Pause", &s._windows->Pause},       {"CodelockView", &s._windows->CodelockView},
        {"RingLock", &s._windows->RingLock}, {"DoorLock", &s._windows->DoorLock},
        {"WiresLock", &s._windows->WiresLock}, {"CompassLock", &s._windows->CompassLock},
        {"BarleyBreakLock", &s._windows->BarleyBreakLock}};
    for (auto& [k, v] : windows.items()) {
        bool known = false;
        for (auto& slot : slots) known = known || k == slot.first;
        if (!known) r.Fail("_windows." + k, "is not a window");
    }
    for (auto& [name, slot] : slots) {
        // Leaving out a window is no error here: its template stays null, and VaultryInstaller
        // refuses that for the windows it requires.
        if (!windows.contains(name)) continue;
        // The setting omits the extension: "views/menu" is read from views/menu.json under the
        // asset directory.
        std::string file = r.String(windows[name], std::string("_windows.") + name);
        *slot = Platform::SceneLoader::ReadFile((assetDir / (file + ".json")).string());
    }

    const json& rooms = r.Member(doc, "_roomsData", "");
    if (!rooms.is_array()) r.Fail("_roomsData", "must be a list of room files");
    // The index becomes part of the member path, so a number in third place is reported as
    // "_roomsData[2]" must be a string.
    for (size_t i = 0; i < rooms.size(); ++i) s._roomsData.push_back(r.String(rooms[i], "_roomsData[" + std::to_string(i) + "]"));
    s._rooms = Settings::RoomsData::FromAssetPaths(assetDir, s._roomsData, r.file + ": member", "_roomsData");
    const json& tips = r.Member(doc, "_tipsData", "");
    if (!tips.is_object()) r.Fail("_tipsData", "must be an object with the list \"Tips\"");
    for (auto& [k, v] : tips.items())
        if (k != "Tips") r.Fail("_tipsData." + k, "is not a setting");
    const json& tipList = r.Member(tips, "Tips", "_tipsData.");
    if (!tipList.is_array()) r.Fail("_tipsData.Tips", "must be a list of texts");
    s._tipsData = std::make_shared<Settings::TipsData>();
    for (size_t i = 0; i < tipList.size(); ++i)
        s._tipsData->Tips.push_back(r.String(tipList[i], "_tipsData.Tips[" + std::to_string(i) + "]"));
    const json& button = r.Member(doc, "_buttonSettings", "");
    s._buttonSound = r.String(r.Member(button, "Sound", "_buttonSettings."), "_buttonSettings.Sound");
    // Created without its sound, which LoadClips fills in from _buttonSound.
    s._buttonSettings = std::make_shared<Widgets::Button::Settings>();

    s._musicSettings = std::make_shared<Common::MusicPlayer::Settings>();
    const json& music = r.Member(doc, "_musicSettings", "");
    const json& themes = r.Member(music, "Themes", "_musicSettings.");
    if (!themes.is_array()) r.Fail("_musicSettings.Themes", "must be a list of music files");
    for (size_t i = 0; i < themes.size(); ++i)
        s._musicThemes.push_back(r.String(themes[i], "_musicSettings.Themes[" + std::to_string(i) + "]"));
    s._audioSettings = std::make_shared<Common::AudioPlayer::Settings>();
    const json& audioSettings = r.Member(doc, "_audioSettings", "");
    s._audioSettings->Mixer = r.String(r.Member(audioSettings, "Mixer", "_audioSettings."), "_audioSettings.Mixer");
    return s;
}

void VaultrySettings::LoadClips(Platform::Audio& audio, const Platform::Assets& assets) {
    // Rebuilt from the stored path, because the Reader used by LoadFiles is gone by now.
    Reader r{_file};
    // An empty name means no press sound: nothing is loaded and SoundOnPressed is left as it was.
    if (!_buttonSound.empty()) {
        try {
            _buttonSettings->SoundOnPressed = audio.LoadSound(assets, _buttonSound);
        } catch (const std::exception& e) {
            r.Fail("_buttonSettings.Sound", e.what());
        }
    }
    // Clearing first keeps a repeated call from appending the same music a second time. Themes are
    // then added in file order, and a failure leaves those before it in the list.
    _musicSettings->Themes.clear();
    for (size_t i = 0; i < _musicThemes.size(); ++i) {
        try {
            _musicSettings->Themes.push_back(audio.LoadMusic(assets, _musicThemes[i]));
        } catch (const std::exception& e) {
            r.Fail("_musicSettings.Themes[" + std::to_string(i) + "]", e.what());
        }
    }
}

void VaultrySettings::InstallBindings(Platform::Container& c) const {
    // Rooms and tips are bound if present; the four records after them are bound without a test.
    if (_rooms) c.Bind<Settings::RoomsData>().FromInstance(_rooms);
    if (_tipsData) c.Bind<Settings::TipsData>().FromInstance(_tipsData);
    c.Bind<Windows>().FromInstance(_windows);
    c.Bind<Widgets::Button::Settings>().FromInstance(_buttonSettings);
    c.Bind<Common::MusicPlayer::Settings>().FromInstance(_musicSettings);
    c.Bind<Common::AudioPlayer::Settings>().FromInstance(_audioSettings);
}

} // namespace Vaultry::Installers
