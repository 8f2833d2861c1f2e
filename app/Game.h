#pragma once
#include <memory>
#include <optional>
#include <string>
#include "app/Engine.h"
#include "app/Options.h"
#include "app/Recorder.h"
#include "app/Script.h"
#include "app/sdk/DesktopSdk.h"
#include "platform/di/Container.h"
#include "platform/ui/UiRoot.h"
#include "shell/startup/ISceneSwitcher.h"

namespace Platform {
class Fonts;
class UiLabel;
class RendererCanvas;
class GlowOutline;
}
namespace Backpack {
class CellContainer;
class Items;
}
namespace Vaultry::Helpers {
class RoomController;
}
namespace Kestrel::Localization {
class LocalizationInstaller;
}

namespace Vaultry::App {

class DemoModules;
class RoomReloader;

// The whole game: the engine, the start scene (title and progress bar), then the game scene with
// the composition of every service in the container. Also the host scripts play through.
class Game : public IScriptHost, public Common::ISceneSwitcher, public std::enable_shared_from_this<Game> {
public:
    static constexpr const char* kStartScene = "scenes/loading";
    static constexpr const char* kGameScene = "Game";

    explicit Game(const Options& options);
    ~Game() override;

    // Shows the start scene; the game scene follows through its loader.
    void Start();
    // Runs until the window closes, the frame limit, or the script's end. Returns the exit status.
    int Run();
    bool Frame();

    Engine& GetEngine() { return *_engine; }
    Platform::Container* GetContainer() { return _container.get(); }
    Platform::Handle<Platform::UiRoot> GetUiRoot() const { return _uiRoot; }
    DesktopSdk& Sdk() { return *_sdk; }
    // --dev: the room reloader (none without it).
    RoomReloader* Reloader() { return _reloader.get(); }
    bool InGameScene() const { return _container != nullptr; }

    // ISceneSwitcher
    void Load(const std::string& name) override;
    std::shared_ptr<Common::ILoadOperation> LoadAsync(const std::string& name) override;

    // IScriptHost
    std::optional<std::string> UiPoint(const std::string& view, const std::string& field, int index, float& x,
                                       float& y) override;
    std::optional<std::string> UiText(const std::string& view, const std::string& field, int index,
                                      std::string& text) override;
    std::optional<std::string> RoomPoint(const std::string& path, float& x, float& y) override;
    void PointerEvent(Pointer kind, float x, float y) override;
    void BackKey() override;
    void TextKey(char key) override;
    void Screenshot(const std::string& file) override;
    double GameTime() const override;
    std::string TopWindow() const override;
    std::optional<std::string> Pref(const std::string& key) const override;
    int CurrentLevel() const override;
    std::pair<std::string, int> Cell(int index) const override;
    int SelectedCell() const override;
    long FrameNumber() const override { return _frames; }
    std::optional<std::string> Inject(const RecordedInput& input) override;
    std::optional<std::string> RoomObject(const std::string& path, ObjectState& out) const override;

    // The demo --autoplay plays: Play on the main menu, then every level's walkthrough in order.
    std::vector<ScriptCommand> AutoplayScript() const;
    // --record: every input event from here on goes to the recording.
    void StartRecording();
    void NoteRecordingInCrashReports();

private:
    // The scene's room controller and the inventory, once the game scene is composed.
    std::shared_ptr<Helpers::RoomController> Rooms() const;
    std::shared_ptr<Backpack::CellContainer> Inventory() const;
    // The object a shown view's widget field names (element index of a list), or why there is none.
    std::optional<std::string> FindWidget(const std::string& view, const std::string& field, int index,
                                          std::shared_ptr<Platform::GameObject>& out);
    class LoadOperation;
    void LoadGameScene();
    void Compose(Platform::GameObject& sceneRoot, const Platform::SceneTemplate& sceneTemplate);
    void FindUiRoot();
    void BuildAdOverlay();
    void UpdateAdOverlay();
    // The hotspot reveal: the key held (H or Space) while a room is played, and its outlines.
    void TickHotspots();
    void DrawHotspots();
    // The game screen and the level moments are made while the main menu stands still, one a
    // frame, so that the tap on Play does not make them on the frame it opens the first room.
    bool WarmUpPending() const;
    void WarmUpStep();
    std::string StartScenePath() const;

    Options _options;
    std::unique_ptr<Engine> _engine;
    std::unique_ptr<DesktopSdk> _sdk;
    std::shared_ptr<Backpack::Items> _items; // the thing catalogue
    std::unique_ptr<Kestrel::Localization::LocalizationInstaller> _localization; // the table and the groups
    Kestrel::Localization::LocalizationInstaller& Localization(); // waits for the table the first time
    // The pictures of the screens after the loading screen, rasterised on workers while it shows.
    std::unique_ptr<Platform::PreloadTask> _nextScreens;
    // The texts table and the game scene's settings files, read on workers from the start.
    struct StartFiles;
    std::unique_ptr<StartFiles> _startFiles;
    std::shared_ptr<const Platform::SceneTemplate> _startScene; // read in the constructor, for Start
    void FinishNextScreens();
    std::unique_ptr<Platform::Container> _container;
    std::shared_ptr<Platform::Fonts> _fonts;
    std::unique_ptr<Platform::RendererCanvas> _canvas;
    std::unique_ptr<Platform::GlowOutline> _glow;
    Platform::Handle<Platform::UiRoot> _uiRoot;
    // The phone side's own drawing (banner strip, full-screen advert), above the game.
    Platform::Handle<Platform::UiRoot> _adRoot;
    Platform::Handle<Platform::GameObject> _banner, _fullscreen;
    Platform::Handle<Platform::UiLabel> _countdown;
    std::shared_ptr<LoadOperation> _pendingLoad;
    std::string _sceneToLoad;
    std::vector<std::string> _screenshots; // asked for this frame, written once it is presented
    bool _screenshotFailed = false;        // a script's screenshot could not be written: the run fails
    std::string _fatal;                    // why the game cannot go on (its game scene cannot be read)
    std::unique_ptr<ScriptRunner> _script;
    std::unique_ptr<Recorder> _recorder; // --record
    std::unique_ptr<DemoModules> _demo; // --demo-modules
    std::unique_ptr<RoomReloader> _reloader; // --dev
    long _frames = 0;
    int _menuFrames = 0; // frames the main menu has been on top of the game scene's screens
    int _warmedUp = 0;   // warm-up steps done
    bool _startPresented = false; // the start scene has been drawn at least once
};

// Validates every shipped asset; prints each problem; returns 0 or 2.
int CheckAssets(const Options& options);

} // namespace Vaultry::App
