/*
 * Shows the level list and starts the level the player picks. Each time the view begins to listen
 * it reads the highest opened level from the preferences, then sets the lock, the finished mark
 * and the callback of each button from it. A press travels as a zero-based index to the
 * controller, which has the room controller load that level and then opens the game screen. The
 * layout is also adjusted for 4:3 screens, once per view.
 */
#include "shell/levels/Levels.h"
#include <algorithm>
#include <stdexcept>
#include <string>
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/serial/Registry.h"
#include "rooms/helpers/RoomController.h"
#include "rooms/screen/Game.h"
#include "shell/gui/WindowManager.h"
#include "shell/menu/Menu.h"
#include "shell/screens/Callbacks.h"
#include "shell/screens/ScreenShape.h"

namespace Vaultry::Ui {

// Must run before Listen, which throws while there is no preference store.
void Levels::Inject(Platform::Container& container) { _prefs = container.Resolve<Platform::IPrefs>(); }

void Levels::Listen(std::function<void(int)> onSelect, std::function<void()> onMenu) {
    if (!_prefs) throw std::logic_error("Ui.Levels has no preference store");
    if (auto back = _back.Lock()) back->Listen(std::move(onMenu));
    // A stored value out of range (an edited or foreign file) opens the first level at least and
    // never more than the list holds.
    const int stored = _prefs->GetInt(Helpers::RoomController::MaxLevelKey, 0);
    const int count = static_cast<int>(_levels.size());
    // The inner max keeps the upper bound at 0 for an empty list; with -1 it would lie below the
    // lower bound, which std::clamp does not allow.
    const int maxOpenedLevel = std::clamp(stored, 0, std::max(0, count - 1));
    if (maxOpenedLevel != stored)
        Platform::Log::Warning(std::string("Stored '") + Helpers::RoomController::MaxLevelKey + "' " +
                               std::to_string(stored) + " is outside 0.." + std::to_string(std::max(0, count - 1)) +
                               "; using " + std::to_string(maxOpenedLevel));
    for (int i = 0; i < count; ++i) {
        auto button = _levels[i].Lock();
        // A missing button is skipped without shifting the rest, because the number and the index
        // both come from i.
        if (!button) continue;
        Platform::DebugLog::Write("SetLevelLabel " + std::to_string(i + 1));
        // The stored value is a zero-based index: with 2 stored and enough buttons, 001 to 003 are
        // enabled, and 001 and 002 are also marked finished.
        button->Set(i + 1, i < maxOpenedLevel + 1);
        button->SetFinished(i < maxOpenedLevel);
        // Each button keeps its own copy of onSelect and i, since the callback runs long after
        // this loop. The test inside matters because calling an empty std::function throws.
        button->Listen([onSelect, i] {
            if (onSelect) onSelect(i);
        });
    }
    SetButtonBackTo4x4();
}

void Levels::Unlisten() {
    if (auto back = _back.Lock()) back->Unlisten();
    for (auto& h : _levels)
        if (auto button = h.Lock()) button->Unlisten();
}

void Levels::SetButtonBackTo4x4() {
    // The changes below are relative to the current layout and Listen calls this each time, so
    // without the flag the button would drift and the panel shrink with each showing.
    if (_move3x4 || !Helpers::IsScreen4x3(gameObject())) return;
    if (auto sprite = _buttonBack.Lock()) {
        auto& g = sprite->gameObject();
        g.SetLocalPosition(g.LocalPosition() + Platform::Vec3{-30, -30, 0});
        g.SetLocalScale({0.75f, 0.75f, 1});
    }
    if (auto panel = _levelsPanel.Lock()) {
        Platform::ClipRegion r = panel->GetClipRegion();
        // Takes 125 units off one end and... 25 off the other: a centre of 0 and a height of 800
        // span -400 to 400 before, and -225 to 375 after.
        panel->SetClipRegion({r.centerX, r.centerY + 75, r.width, r.height - 200});
    }
    _move3x4 = true;
}

void Levels::RegisterType(Platform::ComponentRegistry& reg) {
    reg.Register<Levels>("Ui.Levels")
        .Base<Kestrel::Gui::Prefab>(reg)
        .Field("_back", &Levels::_back)
        .Field("_levels", &Levels::_levels)
        .Field("_buttonBack", &Levels::_buttonBack)
        .Field("_levelsPanel", &Levels::_levelsPanel);
}

} // namespace Vaultry::Ui

namespace Vaultry::Ux {

Levels::Transitions::Transitions(const std::shared_ptr<Kestrel::Gui::WindowManager>& windows)
    : Menu(windows->Window<Ux::Menu>()), Game(windows->Window<Ux::Game>()) {}

Levels::Levels(std::shared_ptr<Ui::Levels> view, std::shared_ptr<Transitions> transitions,
               std::shared_ptr<Helpers::RoomController> roomController)
    : UxManager(Platform::Handle<Kestrel::Gui::IUi>(view)), _levelsView(view), _transitions(std::move(transitions)),
      _roomController(roomController) {
    // Tests the member _transitions, as its parameter has already been moved from.
    if (!view || !_transitions || !roomController)
        throw std::invalid_argument("Ux.Levels needs its view, transitions and the room controller");
}

void Levels::Listen() {
    // The index passed on is zero-based, one less than the number on the button.
    _levelsView->Listen([this](int index) { OnSelect(index); }, Helpers::Fire(_transitions->Menu));
}

void Levels::OnSelect(int index) {
    Platform::DebugLog::Write("OnSelect " + std::to_string(index));
    // The level is loaded before the game screen opens, so the screen finds its room and loads
    // nothing itself: one level start, not a throw-away load of the previous index first.
    _roomController->LoadLevel(index);
    _transitions->Game->Fire();
}

} // namespace Vaultry::Ux
