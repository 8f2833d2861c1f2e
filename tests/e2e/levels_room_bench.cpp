/*
 * Builds a headless engine holding one level's room, the inventory and the lock windows, and plays
 * walkthrough scripts against them. The constructor registers the component types, fills the
 * container, pushes a minimal game screen and loads the room; Play then steps a script runner at
 * the start of each frame. Presses on the room and the lock windows go into the engine's input
 * source, while inventory taps go straight to the crafting object by way of made-up window points.
 * The room's end callback sets a flag that the tick handler and TopWindow read.
 */
#include "tests/e2e/levels_room_bench.h"
#include <gtest/gtest.h>
#include "app/PlatformComponents.h"
#include "app/RoomProbe.h"
#include "backpack/InventoryInstaller.h"
#include "platform/tween/Tweens.h"
#include "backpack/containers/CellContainer.h"
#include "backpack/containers/StackContainer.h"
#include "backpack/crafting/BuildItems.h"
#include "locks/LocksInstaller.h"
#include "locks/Registration.h"
#include "locks/widgets/Registration.h"
#include "objects/Registration.h"
#include "objects/input/InputController.h"
#include "objects/input/InputRegistration.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/prefs/Prefs.h"
#include "platform/serial/SceneLoader.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiRoot.h"
#include "rooms/Registration.h"
#include "rooms/RoomsInstaller.h"
#include "rooms/gameplay/RoomScene.h"
#include "services/analytics/AnalyticsSingle.h"
#include "shell/Registration.h"
#include "shell/audio/AudioPlayer.h"
#include "shell/gui/NavigationSignal.h"
#include "shell/gui/NavigationStackNoRoot.h"
#include "shell/gui/PrefabsFactory.h"
#include "shell/gui/WindowManager.h"
#include "shell/installers/VaultrySettings.h"

namespace LevelsTest {

using namespace Platform;

namespace {
// Inventory cells are tapped at these window points: far outside the window, so that no room
// object can take the press.
constexpr float kCellX = -10000, kCellStep = 100;

// Wraps an engine-owned object for the container, which binds shared pointers. The empty deleter
// means nothing is freed here, so the engine has to outlive the container and whatever was
// resolved from it.
template <class T>
std::shared_ptr<T> Borrow(T& t) {
    return std::shared_ptr<T>(&t, [](T*) {});
}
} // namespace

// Stands for the game screen under the lock windows: the room takes input while it listens.
class RoomBench::RoomScreen : public Kestrel::Gui::IUx {
public:
    void Show() override { Listen(); }
    void Hide() override { Unlisten(); }
    void Unload() override {}
    void Listen() override { listening = true; }
    void Unlisten() override { listening = false; }
    // Read by the tick handler on each tick. It starts false, so the room gets no input until Show
    // or Listen has been called.
    bool listening = false;
};

RoomBench::RoomBench(int level) : _level(level) {
    Vaultry::App::EngineSettings s;
    s.assetDir = AssetDir();
    s.dataDir = (std::filesystem::path(::testing::TempDir()) / "vaultry-levels").string();
    s.headless = true;
    s.simTime = true;
    s.seeded = true;
    s.seed = 1;
    s.withPrefsOnDisk = false;
    _engine = std::make_unique<Vaultry::App::Engine>(s);
    Vaultry::App::Engine& e = *_engine;

    auto& reg = e.Registry();
    Vaultry::App::RegisterPlatformComponents(reg, e.Assets());
    Tessel::RegisterObjectsComponents(reg);
    RegisterWidgetComponents(reg);
    RegisterShellComponents(reg);
    RegisterRoomsComponents(reg);
    RegisterLockComponents(reg);

    // A static call: this state lives outside the bench, and the destructor resets it so that the
    // next bench does not inherit these preferences.
    Analytics::AnalyticsSingle::Configure(e.PrefsPtr());
    _container = std::make_unique<Container>();
    Container& c = *_container;
    // Signals are declared before the bindings that use them, and before the tick handler can fire
    // OnBack.
    c.Signals().DeclareSignal<Kestrel::Gui::NavigationSignal::OnBack>();
    Vaultry::Installers::DeclarePasswordSignals(c.Signals());
    Vaultry::Installers::DeclareLevelSignals(c.Signals());
    Vaultry::Installers::DeclareGetLockSignal(c.Signals());
    c.Bind<IPrefs>().FromInstance(e.PrefsPtr());
    c.Bind<Camera>().FromInstance(Borrow(e.Camera()));
    c.Bind<Input>().FromInstance(Borrow(e.Input()));
    c.Bind<Assets>().FromInstance(Borrow(e.Assets()));
    c.Bind<Audio>().FromInstance(Borrow(e.Audio()));
    c.Bind<Platform::Tweens>().FromInstance(Borrow(e.Tweens())); // lock pieces move as in the game
    Backpack::InventoryInstaller::FromFile(AssetDir() + "/catalogue/Items.json").InstallBindings(c);
    Tessel::BindInput(c, e.Input(), e.Camera());

    auto audio = e.Scene().CreateObject("Audio");
    auto player = audio->AddComponent<Common::AudioPlayer>();
    // The player is added in code, not read from a scene file, so it is injected by hand before it
    // is bound.
    player->Inject(c);
    c.Bind<Common::AudioPlayer>().FromInstance(player);

    // The lock windows of the game, under a user-interface root of their own.
    auto uiObject = e.Scene().CreateObject("Interface");
    _ui = uiObject->AddComponent<UiRoot>();
    auto settings = Vaultry::Installers::VaultrySettings::Load(AssetDir(), nullptr, nullptr);
    auto loader = std::shared_ptr<const SceneLoader>(&e.Loader(), [](const SceneLoader*) {});
    c.Bind<Kestrel::Gui::PrefabsFactory>().FromMethod(
        [](Container& c) { return std::make_shared<Kestrel::Gui::PrefabsFactory>(c); });
    c.Bind<Kestrel::Gui::NavigationStackNoRoot>().FromNew();
    c.Bind<Kestrel::Gui::WindowManager>().FromMethod([](Container& c) {
        return std::make_shared<Kestrel::Gui::WindowManager>(c.Resolve<Kestrel::Gui::NavigationStackNoRoot>(),
                                                             c.Resolve<Kestrel::Gui::PrefabsFactory>(), c.Signals());
    });
    Vaultry::Installers::BindLockViews(c, uiObject->Self(), loader, *settings._windows);
    Vaultry::Installers::BindLockControllers(c);
    c.Build();
    c.Resolve<Kestrel::Gui::WindowManager>();
    _windows = c.Resolve<Kestrel::Gui::NavigationStackNoRoot>();
    _screen = std::make_shared<RoomScreen>();
    // Pushed first, so it lies beneath the lock windows; TopWindow recognises it by this pointer.
    _windows->Push(_screen);

    _stack = c.Resolve<Backpack::StackContainer>();
    _cells = c.Resolve<Backpack::CellContainer>();
    // Works on the same cell container that Cell and SelectedCell report from, so a tap's result
    // is visible to the script at once.
    _build = std::make_shared<Vaultry::Components::BuildItems>(_cells);
    _input = c.Resolve<Tessel::InputController>();

    auto room = SceneLoader::ReadFile(AssetDir() + "/" + RoomFile(level) + ".json");
    // Needs the built container, which is passed along for the room's components.
    _room = e.Loader().Instantiate(e.Scene(), *room, nullptr, &c);
    auto scene = _room->GetComponent<Vaultry::Gameplay::RoomScene>();
    if (!scene) throw std::logic_error(RoomFile(level) + ": no RoomScene on the root");
    // The callback only sets the flag. From then on the tick handler stops stepping the room's
    // input, though frames still run.
    scene.Lock()->Load({}, [this] { _ended = true; });

    // The order matters: the interface takes the pointer and Back first, and the listening flag is
    // read afterwards. A window that changes the flag in this tick therefore already decides
    // whether the room sees the same press.
    e.onTick.push_back([this] {
        _ui->SetScreenSize(_engine->Window().Width(), _engine->Window().Height());
        _ui->ProcessPointer(PointerFrom(_engine->Input()));
        if (_engine->Input().BackPressed()) _container->Signals().Fire<Kestrel::Gui::NavigationSignal::OnBack>();
        if (!_ended && _screen->listening) _input->Tick();
    });
}

// Tears down from the users to the owner. The room goes while the container and scene still exist,
// then the resolved objects, then the container; the engine goes after them because the
// container's bindings point into it.
RoomBench::~RoomBench() {
    if (_room) _engine->Scene().DestroyImmediate(*_room);
    _room.reset();
    _screen.reset();
    _windows.reset();
    _ui.reset();
    _input.reset();
    _build.reset();
    _cells.reset();
    _stack.reset();
    if (_container) _container->Dispose();
    _container.reset();
    _engine.reset();
    Analytics::AnalyticsSingle::Reset();
}

// Returns nothing on success, else the reason for stopping. The bench keeps its state, so a second
// call carries on where the first script ended.
std::optional<std::string> RoomBench::Play(std::vector<Vaultry::App::ScriptCommand> commands) {
    Vaultry::App::ScriptRunner runner(std::move(commands), *this);
    bool stepping = true;
    // The hook refers to locals of this call, so it must be gone before the return. It is taken
    // off with pop_back, which relies on no other hook having been added behind it meanwhile.
    _engine->onFrameStart.push_back([&] {
        if (stepping) runner.Step();
    });
    for (long frame = 0; frame < 100000 && runner.CurrentStatus() == Vaultry::App::ScriptRunner::Status::Running;
         ++frame)
        _engine->Frame();
    stepping = false;
    _engine->onFrameStart.pop_back();
    if (runner.CurrentStatus() == Vaultry::App::ScriptRunner::Status::Finished) return std::nullopt;
    if (runner.CurrentStatus() == Vaultry::App::ScriptRunner::Status::Running) return "the walkthrough did not finish";
    return runner.FailureMessage();
}

std::optional<std::string> RoomBench::PlayWalkthrough() {
    std::string walk = AssetDir();
    walk += "/" + RoomFile(_level) + ".walk";
    return Play(Vaultry::App::ReadScript(walk));
}

// An empty path means the room's root. The result is a borrowed pointer, null when there is no
// room.
GameObject* RoomBench::Object(const std::string& path) const {
    if (!_room) return nullptr;
    if (path.empty()) return _room.get();
    return _room->Find(path);
}

std::optional<std::string> RoomBench::UiPoint(const std::string& view, const std::string& field, int index, float& x,
                                              float& y) {
    // Other views have real widgets under the bench's interface root. The game screen has none
    // here, so its cells get invented points below.
    if (view != "Ui.Game") {
        std::shared_ptr<GameObject> widget;
        if (auto problem = Vaultry::App::FindWidget(_engine->Registry(), _ui.get(), view, field, index, widget))
            return problem;
        if (!widget->ActiveInHierarchy()) return "widget '" + widget->Path() + "' is not active";
        Vec2 w = _engine->ScreenToWindow(_ui->ScreenCenter(*widget));
        x = w.x;
        y = w.y;
        return std::nullopt;
    }
    if (field != "_cells" || index < 0 || index >= Backpack::InventoryInstaller::MainSize)
        return "the room bench only has the inventory cells Ui.Game._cells[0..2] of the game screen";
    if (!_cells->Container().Cells[static_cast<size_t>(index)].Thing())
        return "inventory cell " + std::to_string(index) + " is empty: its button is hidden";
    // Cell 0 lies at x = -10000 and cell 2 at -10200. PointerEvent turns these points back into
    // indices.
    x = kCellX - kCellStep * static_cast<float>(index);
    y = 0;
    return std::nullopt;
}

std::optional<std::string> RoomBench::RoomPoint(const std::string& path, float& x, float& y) {
    return Vaultry::App::ColliderWindowPoint(*_engine, Object(path), path, x, y);
}

void RoomBench::PointerEvent(Pointer kind, float x, float y) {
    // The limit is -9950, half a step right of cell 0. For x = -10200 the index is 200 / 100 +
    // 0.5, cut to 2. Moves out here are swallowed.
    if (x <= kCellX + kCellStep / 2) {
        // The game screen's cell buttons act on the click (press and release on the button).
        int index = static_cast<int>((kCellX - x) / kCellStep + 0.5f);
        if (kind == Pointer::Press) _pressedCell = index;
        // A release on another cell than the pressed one does nothing, and either way the pressed
        // cell is forgotten.
        if (kind == Pointer::Release && _pressedCell == index) _build->Tap(index);
        if (kind == Pointer::Release) _pressedCell = -1;
        return;
    }
    Vec2 s = _engine->WindowToScreen(x, y);
    auto& src = _engine->Input().Source();
    if (kind == Pointer::Press) src.Press(s);
    else if (kind == Pointer::Release) src.Release(s);
    else src.Move(s);
}

std::optional<std::string> RoomBench::UiText(const std::string& view, const std::string& field, int index,
                                             std::string& text) {
    return Vaultry::App::WidgetText(_engine->Registry(), _ui.get(), view, field, index, text);
}

void RoomBench::BackKey() { _engine->Input().Source().Back(); }
void RoomBench::TextKey(char key) { _engine->Input().Source().Key(key); }

std::string RoomBench::TopWindow() const {
    // After the last level the game returns to the main menu.
    if (_ended && _level == 30) return "Ux.Menu";
    auto top = _windows ? _windows->Top() : nullptr;
    // An empty stack counts as the game screen too.
    if (!top || top == _screen) return "Ux.Game";
    return Vaultry::App::WindowName(*top);
}

void RoomBench::Screenshot(const std::string& file) {
    _engine->Draw(); // headless frames are drawn only when asked for
    _engine->Renderer().Screenshot(file);
}
double RoomBench::GameTime() const { return _engine->Clock().Time(); }

std::pair<std::string, int> RoomBench::Cell(int index) const { return Vaultry::App::CellContents(*_cells, index); }

int RoomBench::SelectedCell() const { return Vaultry::App::SelectedCellIndex(*_cells); }

} // namespace LevelsTest
