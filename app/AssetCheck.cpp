/*
 * Reads the files of an asset folder the way the game reads them and returns a list of fault
 * messages. Each stage catches its own exceptions, so one broken file adds a message and the later
 * stages still run. Scene validation calls back into the sprite and sound checks, whose verdict
 * maps are filled as files are visited; the catalogue icons and the closing sprite sweep share the
 * sprite map. Booting the game comes last and needs an empty list, so its messages are not echoes
 * of file faults already told.
 */
#include "app/AssetCheck.h"
#include "app/ScratchFolder.h"
#include "platform/serial/SceneTemplate.h"
#include <SDL.h>
#include <stdlib.h>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include "app/Game.h"
#include "backpack/things/Items.h"
#include "localization/LanguageGroups.h"
#include "localization/LocalizationFile.h"
#include "localization/LocalizationInstaller.h"
#include "localization/PlainLocalizationData.h"
#include "localization/ViewTextCheck.h"
#include "hints/tips/Tips.h"
#include "hints/tips/TipsData.h"
#include "platform/assets/Assets.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"
#include "platform/serial/SceneLoader.h"
#include "shell/installers/VaultrySettings.h"

namespace Vaultry::App {

namespace fs = std::filesystem;
using namespace Platform;

namespace {

// Whatever the game logs as an error or exception while it boots counts as a problem.
class ErrorCollector {
public:
    // The handler captures this and writes through the reference, so the vector passed in must
    // outlive the collector.
    explicit ErrorCollector(std::vector<std::string>& out) : _out(out) {
        _connection = Log::MessageReceived().Subscribe([this](const std::string& text, const std::string&, LogType type) {
            if (type == LogType::Error || type == LogType::Exception || type == LogType::Assert) _out.push_back(text);
        });
    }
    // The handler points into this object, so it must be cut off before the members go.
    ~ErrorCollector() { _connection.Disconnect(); }

private:
    std::vector<std::string>& _out;
    ScopedConnection _connection;
};


// Boots the game on these assets up to the main menu, as a player's start would.
void BootToMenu(const Options& options, std::vector<std::string>& problems) {
    // Made before the game and outside the try block, so the folder outlives the game that writes
    // into it.
    ScratchFolder data("vaultry-check");
    if (data.Path().empty()) {
        problems.push_back("cannot make a scratch data folder to boot the game in");
        return;
    }
    // The copy keeps the caller's asset folder but drops the script, screenshot and autoplay, so
    // that the frames below see a plain start. The caller's own options stay untouched.
    Options o = options;
    o.checkAssets = false;
    o.headless = true;
    o.simTime = true;
    o.script.clear();
    o.screenshot.clear();
    o.autoplay = false;
    o.dataDir = data.Path().string();
    o.ads = "nofill";
    // Kept outside the try block: lines logged before an exception are still reported after the
    // catch.
    std::vector<std::string> logged;
    try {
        // Built before the game and so destroyed after it, which means errors logged during the
        // game's construction and teardown are collected too.
        ErrorCollector errors(logged);
        auto game = std::make_shared<Game>(o);
        game->Start();
        bool menu = false;
        // The wait is bounded at 900 frames, so a start that hangs on another window ends as a
        // problem instead of looping forever. A false Frame ends it early.
        for (int frame = 0; frame < 900 && !menu; ++frame) {
            if (!game->Frame()) break;
            // Both conditions must hold in the same frame; a menu window on top outside the game
            // scene does not count.
            menu = game->InGameScene() && game->TopWindow() == "Ux.Menu";
        }
        if (!menu) {
            std::string top = game->TopWindow();
            problems.push_back("the game does not reach its main menu from " + options.assetDir + " (window on top: " +
                               (top.empty() ? "none" : top) + ")");
        }
    } catch (const std::exception& e) {
        problems.push_back(std::string("booting the game: ") + e.what());
    }
    // Logged errors are problems even when the menu was reached.
    for (auto& line : logged) problems.push_back("booting the game: " + line);
}

} // namespace

std::vector<std::string> FindAssetProblems(const Options& o, const RegisterComponents& registerComponents,
                                           const InstallLoadChecks& installChecks) {
    std::vector<std::string> problems;
    // Every stage below adds to the one list, and the final boot decision reads it, so a fault
    // must go through here to hold the boot back.
    auto report = [&](const std::string& what) { problems.push_back(what); };
    const fs::path root(o.assetDir);

    // Sounds and music are decoded as the game decodes them, on a silent device.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto audio = std::make_shared<Audio>();
    Assets assets(o.assetDir);
    // The sound check below loads clips through these assets, so the loaders have to be registered
    // first.
    audio->RegisterLoaders(assets);
    ComponentRegistry reg;
    registerComponents(reg, assets);
    SceneLoader loader(reg);

    std::shared_ptr<Backpack::Items> items;
    const fs::path catalogue = root / "catalogue/Items.json";
    try {
        // On failure items stays null: the load checks receive the null pointer and the icon pass
        // is skipped, with the load error as the catalogue's one message.
        items = Backpack::Items::LoadFile(catalogue.string());
    } catch (const std::exception& e) {
        report(e.what());
    }
    installChecks(loader, assets, items);

    // Every sprite and sound is decoded once, whoever names it.
    std::map<std::string, std::optional<std::string>> spriteVerdicts, soundVerdicts;
    auto spriteProblem = [&](const std::string& path) -> std::optional<std::string> {
        // try_emplace adds an empty verdict the first time a path is seen, and an empty verdict
        // means the sprite decoded. A broken sprite used by two catalogue items is decoded once
        // but reported for both.
        auto [it, fresh] = spriteVerdicts.try_emplace(path);
        if (fresh) {
            try {
                assets.CheckSprite(path);
            } catch (const std::exception& e) {
                it->second = e.what();
            }
        }
        return it->second;
    };
    loader.SetCheck("sprite", [&](const std::string& path, LoadContext& ctx) {
        if (auto problem = spriteProblem(path)) ctx.Fail("sprite '" + path + "': " + *problem);
    });
    loader.SetCheck("sound", [&](const std::string& path, LoadContext& ctx) {
        // An empty name passes as no sound at all, while the sprite check hands an empty path to
        // CheckSprite like any other.
        if (path.empty()) return;
        auto [it, fresh] = soundVerdicts.try_emplace(path);
        if (fresh) {
            try {
                // The path is checked before the load, so a malformed name fails on its own terms
                // before a clip is looked up.
                Assets::CheckPath(path);
                assets.Load<SoundClip>(path);
            } catch (const std::exception& e) {
                it->second = e.what();
            }
        }
        if (it->second) ctx.Fail("sound '" + path + "': " + *it->second);
    });

    if (items) {
        for (size_t i = 0; i < items->List.size(); ++i) {
            const auto& item = items->List[i];
            // An item without an icon is accepted here.
            if (item.Icon.empty()) continue;
            if (auto problem = spriteProblem(item.Icon))
                report(catalogue.string() + ": List[" + std::to_string(i) + "] \"" + item.AuthoredUid() + "\": icon '" +
                       item.Icon + "': " + *problem);
        }
    }

    std::set<fs::path> sceneFiles;
    auto validate = [&](const fs::path& file) {
        // The canonical path is the key, so a room named by the settings and met again in the
        // folder walk is validated once. weakly_canonical accepts a path that does not exist, so a
        // missing file still gets as far as ReadFile.
        if (!sceneFiles.insert(fs::weakly_canonical(file)).second) return;
        try {
            loader.Validate(*SceneLoader::ReadFile(file.string()));
        } catch (const std::exception& e) {
            report(e.what());
        }
    };

    // The settings and everything they name, in the order the game reads them.
    bool settingsRead = false;
    try {
        auto settings = Installers::VaultrySettings::Load(root, audio.get(), &assets);
        settingsRead = true;
        // The windows block and each template in it may be null; those are passed over without a
        // message.
        if (auto& w = settings._windows) {
            for (const auto& t : {w->Menu, w->Levels, w->Options, w->Tips, w->Game, w->LevelEnd, w->Pause,
                                  w->CodelockView, w->RingLock, w->DoorLock, w->WiresLock, w->CompassLock,
                                  w->BarleyBreakLock})
                if (t) validate(t->file);
        }
        // Room names are paths below the asset root without an extension: "a/b" is read from
        // a/b.json.
        for (const auto& room : settings._roomsData) validate(root / (room + ".json"));
    } catch (const std::exception& e) {
        report(e.what());
    }
    validate(root / (std::string(Game::kStartScene) + ".json"));
    validate(root / "scenes/game.json");
    // Scene files nobody names yet are checked too: they are shipped.
    for (const char* folder : {"scenes", "views", "rooms"}) {
        std::error_code ec;
        // An absent folder is no fault: with the error code argument is_directory returns false
        // instead of throwing.
        if (!fs::is_directory(root / folder, ec)) continue;
        for (auto& entry : fs::recursive_directory_iterator(root / folder, ec))
            if (entry.path().extension() == ".json") validate(entry.path());
    }

    // The table and the language groups the game reads at start, and every view's texts against the table.
    std::error_code ec;
    // Stays null when the table cannot be read, which skips the hint and view text checks rather
    // than reporting every key as missing.
    std::shared_ptr<Kestrel::Localization::PlainLocalizationData> table;
    try {
        table = std::make_shared<Kestrel::Localization::PlainLocalizationData>(
            Kestrel::Localization::LocalizationFile::LoadPlain(root / Kestrel::Localization::LocalizationInstaller::TableFile));
    } catch (const std::exception& e) {
        report(e.what());
    }
    try {
        Kestrel::Localization::LanguageGroups::LoadFile(root / Kestrel::Localization::LocalizationInstaller::GroupsFile);
    } catch (const std::exception& e) {
        report(e.what());
    }
    // Every level has its hint, and every hint the settings name is in the table.
    if (table) {
        try {
            auto settings = Installers::VaultrySettings::Load(o.assetDir, nullptr, nullptr);
            std::string tableFile = (root / Kestrel::Localization::LocalizationInstaller::TableFile).string();
            for (size_t level = 0; level < settings._roomsData.size(); ++level) {
                // HintKey takes the level counted from 0 while messages count from 1, so the first
                // room looks up HintKey(0) and is reported as level 1.
                std::string name = "Hint." + Vaultry::Ux::Tips::HintKey(static_cast<int>(level));
                if (!table->Find(name)) report(tableFile + ": level " + std::to_string(level + 1) + " has no hint \"" + name + "\"");
            }
            if (settings._tipsData)
                for (const auto& name : settings._tipsData->Tips)
                    if (!table->Find(name))
                        report((root / "settings.json").string() + ": member \"_tipsData.Tips\" names \"" + name +
                               "\", which the table lacks");
        } catch (const std::exception&) {
            // settings.json's own faults are reported above
        }
    }
    if (table && fs::is_directory(root / "views", ec))
        for (auto& entry : fs::recursive_directory_iterator(root / "views", ec)) {
            if (entry.path().extension() != ".json") continue;
            try {
                // Validation dropped the document it read, so each view is read again here for its
                // texts.
                auto view = SceneLoader::ReadFile(entry.path().string());
                for (auto& problem : Kestrel::Localization::CheckViewTexts(view->doc, view->file, *table)) report(problem);
            } catch (const std::exception& e) {
                report(e.what());
            }
        }

    // Every shipped sprite decodes, named or not (screens pick some at run time by name).
    for (const auto& path : assets.ListSprites()) spriteProblem(path);
    // The sweep above ran for its verdicts alone. A fault counts as told when its error text
    // already occurs inside an earlier message, as it does once an icon message has quoted it; the
    // rest are reported by path.
    for (const auto& [path, problem] : spriteVerdicts)
        if (problem) {
            bool said = false;
            for (const auto& p : problems) said = said || p.find(*problem) != std::string::npos;
            if (!said) report("sprite '" + path + "': " + *problem);
        }

    // Booting on assets with known faults would mostly repeat them, so any earlier message cancels
    // it.
    if (problems.empty() && settingsRead) BootToMenu(o, problems);
    return problems;
}

} // namespace Vaultry::App
