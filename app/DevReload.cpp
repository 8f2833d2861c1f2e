/*
 * Rebuilds the room being played from its file while the game runs, and shows on an overlay why a
 * rebuild failed. Tick runs once a frame: it follows the current level, turns F5 or a changed
 * modification time into one pending flag, and calls Reload when the game screen is on top. Reload
 * reports through Show, whose message also decides whether Draw does anything. The overlay's
 * objects belong to the engine's scene and are held here by handles that are locked at each use.
 */
#include "app/DevReload.h"
#include <system_error>
#include "app/Engine.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/serial/SceneLoader.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiRoot.h"
#include "rooms/helpers/RoomController.h"
#include "rooms/screen/Game.h"
#include "rooms/settings/RoomsData.h"
#include "shell/gui/NavigationStackNoRoot.h"

namespace Vaultry::App {

namespace fs = std::filesystem;

RoomReloader::RoomReloader(Engine& engine, std::shared_ptr<Platform::Fonts> fonts) : _engine(engine) {
    auto& scene = engine.Scene();
    auto root = scene.CreateObject("DevOverlay");
    // The overlay has to outlive scene switches, which is why the destructor destroys it
    // explicitly.
    scene.DontDestroyOnLoad(*root);
    auto ui = root->AddComponent<Platform::UiRoot>();
    ui->SetFonts(std::move(fonts));
    _root = ui;
    auto panel = scene.CreateObject("Problem", root.get());
    panel->AddComponent<Platform::RectTransform>()->SetSize({1080, 420});
    auto back = panel->AddComponent<Platform::UiImage>();
    back->SetColor({0.32f, 0.05f, 0.04f, 0.92f});
    auto text = scene.CreateObject("Text", panel.get());
    text->AddComponent<Platform::RectTransform>()->SetSize({1000, 380});
    auto label = text->AddComponent<Platform::UiLabel>();
    label->SetFontSize(34);
    label->SetColor({1, 0.93f, 0.85f, 1});
    label->SetAlignment(Platform::TextAlign::Left);
    label->SetVerticalAlignment(Platform::VerticalAlign::Top);
    label->SetWrap(true);
    _label = label;
    panel->SetActive(false);
    _panel = panel->Self();
}

RoomReloader::~RoomReloader() {
    if (auto root = _root.Lock()) _engine.Scene().Destroy(root->gameObject());
}

std::optional<fs::file_time_type> RoomReloader::ModifiedAt(const std::string& file) {
    std::error_code ec;
    auto t = fs::last_write_time(file, ec);
    if (ec) return std::nullopt;
    return t;
}

void RoomReloader::Watch(const std::string& file) {
    _watched = file;
    // The time found now is the baseline, so starting to watch a file does not itself cause a
    // reload.
    _seen = file.empty() ? std::nullopt : ModifiedAt(file);
}

namespace {
// Rooms are rebuilt only while they are played: the game screen on top.
bool RoomOnTop(Platform::Container& c) {
    auto stack = c.TryResolve<Kestrel::Gui::NavigationStackNoRoot>();
    return stack && std::dynamic_pointer_cast<Ux::Game>(stack->Top());
}
} // namespace

void RoomReloader::Tick(Platform::Container* container) {
    // Engine::Frame clears its request to stay awake at the end of each frame, so it is made again
    // here. A still screen may otherwise sleep up to 100 ms a frame, stretching 15 frames between
    // polls to about 1.5 s.
    _engine.StayAwake(); // the file is polled even while nothing moves
    if (!container) return;
    auto rooms = container->TryResolve<Helpers::RoomController>();
    auto data = container->TryResolve<Settings::RoomsData>();
    if (!rooms || !data || !rooms->CurrentRoom()) return;
    const int level = rooms->CurrentRoomIndex();
    if (level != _watchedLevel) {
        // Another level: its file is watched from now on, and an old problem no longer applies.
        _watchedLevel = level;
        _pending = false;
        // A level outside the table gives an empty path, which turns polling off.
        Watch(level >= 0 && level < data->Count() ? data->File(level) : std::string());
        Show("");
    }
    if (_engine.Input().KeyDown() == Platform::Input::Function(5)) _pending = true;
    if (!_watched.empty() && _engine.Clock().FrameCount() % kPollFrames == 0) {
        auto now = ModifiedAt(_watched);
        // A time that cannot be read is skipped, so a file missing for a moment during a save is
        // looked at again at the next poll. Any difference counts, an older time included.
        if (now && now != _seen) {
            _seen = now;
            _pending = true;
        }
    }
    if (_pending && RoomOnTop(*container)) {
        // Cleared before the attempt, so a broken file is tried once per request and not on every
        // frame.
        _pending = false;
        Reload(*container);
    }
}

std::optional<std::string> RoomReloader::Reload(Platform::Container& container) {
    auto rooms = container.TryResolve<Helpers::RoomController>();
    auto data = container.TryResolve<Settings::RoomsData>();
    if (!rooms || !data) return "no room is played";
    const int level = rooms->CurrentRoomIndex();
    std::string problem;
    try {
        const std::string file = data->File(level);
        // Thrown so that it takes the same path to the log and the panel as a loading error.
        if (file.empty()) throw std::runtime_error("level " + std::to_string(level) + " has no room file to read again");
        // The checks --check-assets makes of a room file, with the loader the game builds rooms with.
        auto room = Platform::SceneLoader::ReadFile(file);
        _engine.Loader().Validate(*room);
        rooms->ReloadRoom(*room);
        // Reached only once the rebuild has succeeded; after an exception the table keeps its
        // earlier room.
        data->Replace(level, room);
        // After F5 on a freshly saved file, this keeps the next poll from reloading it a second
        // time.
        _seen = ModifiedAt(file);
        ++_reloads;
        Platform::Log::Info("Reloaded level " + std::to_string(level) + " from " + file);
        Show("");
        return std::nullopt;
    } catch (const std::exception& e) {
        problem = e.what();
    }
    Platform::Log::Error("The room was not reloaded: " + problem);
    Show("The room was not reloaded (the room as it was stays):\n" + problem);
    return problem;
}

void RoomReloader::Show(const std::string& message) {
    _message = message;
    if (auto label = _label.Lock()) label->SetText(message);
    if (auto panel = _panel.Lock()) panel->SetActive(!message.empty());
}

void RoomReloader::Draw(Platform::UiCanvas& canvas) {
    auto root = _root.Lock();
    if (!root || _message.empty()) return;
    root->SetScreenSize(_engine.Window().Width(), _engine.Window().Height());
    // 210 is half the panel's height and 180 the gap above it: on a canvas 1920 units high the
    // centre sits at 960 - 210 - 180 = 570. The screen size is set first because the canvas size
    // is read here.
    if (auto panel = _panel.Lock()) panel->SetLocalPosition({0, root->CanvasSize().y / 2 - 210 - 180, 0});
    root->Draw(canvas);
}

} // namespace Vaultry::App
