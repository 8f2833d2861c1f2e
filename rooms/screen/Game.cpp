/*
 * Joins the game screen's widgets to the inventory, the input and the room. Ux::Game::Listen fills
 * the view's cells, hands it callbacks and loads a level if no room exists. From then on
 * Ui::Game::Update drives each frame through the stored tick, which leads to Ux::Game::Tick, while
 * cell taps arrive in OnCell for selecting or combining things. While the level moments hold the
 * game, ticks and cell taps are dropped, but pause and tips still fire their signals.
 */
#include "rooms/screen/Game.h"
#include <stdexcept>
#include "backpack/containers/CellContainer.h"
#include "backpack/crafting/BuildItems.h"
#include "locks/widgets/Button.h"
#include "objects/input/InputController.h"
#include "platform/log/Log.h"
#include "rooms/feel/TapFeedback.h"
#include "rooms/gameplay/GameRoom.h"
#include "rooms/helpers/LevelMoments.h"
#include "rooms/hotspots/Hotspots.h"
#include "rooms/helpers/RoomController.h"
#include "services/advertising/AdvertiseManager.h"
#include "services/analytics/ActionList.h"

namespace Vaultry::Ui {

// Each cell receives its own copy of onCell, so that callback is not moved like the others.
void Game::Listen(std::function<void()> onPause, std::function<void()> onTips, std::function<void(int)> onCell,
                  std::function<void()> tick) {
    if (auto b = _pause.Lock()) b->Listen(std::move(onPause));
    if (auto b = _tips.Lock()) b->Listen(std::move(onTips));
    _tick = std::move(tick);
    for (auto& h : _cells)
        if (auto cell = h.Lock()) cell->Listen(onCell);
}

void Game::ListenReveal(std::function<void()> onReveal) {
    auto b = _reveal.Lock();
    if (!b) return;
    // An empty callback means there is nothing to reveal, so the button is hidden as well as
    // disconnected. This test must precede the move below, which empties onReveal.
    b->gameObject().SetActive(static_cast<bool>(onReveal));
    if (onReveal) b->Listen(std::move(onReveal));
    else b->Unlisten();
}

void Game::Unlisten() {
    _tick = nullptr;
    if (auto b = _reveal.Lock()) b->Unlisten();
    if (auto b = _pause.Lock()) b->Unlisten();
    if (auto b = _tips.Lock()) b->Unlisten();
    for (auto& h : _cells)
        if (auto cell = h.Lock()) cell->Unlisten();
}

// Binds view cells to inventory slots by position. With 8 view cells and 6 slots, cells 0 to 5 are
// bound and 6 and 7 are cleared. A null container clears them all without the warning.
void Game::Set(const std::shared_ptr<Backpack::Container>& container) {
    const int available = container ? container->Length() : 0;
    for (size_t i = 0; i < _cells.size(); ++i) {
        auto cell = _cells[i].Lock();
        if (!cell) continue;
        const int index = static_cast<int>(i);
        if (index < available) {
            cell->Set(index, container);
        } else {
            cell->Set(index, nullptr);
            // An unbound cell's Update returns before touching its objects, so they have to be
            // switched off here.
            cell->SetComponentsActive(false);
        }
    }
    if (container && available < static_cast<int>(_cells.size()))
        Platform::Log::Warning("The game screen has " + std::to_string(_cells.size()) + " cells, the inventory only " +
                               std::to_string(available));
}

void Game::DeactivateFade() {
    if (auto f = _fade.Lock()) f->gameObject().SetActive(false);
}

void Game::Update() {
    if (_levelText)
        if (auto label = _level.Lock()) {
            std::string text = _levelText();
            // The text is rebuilt every frame, but the label is touched only when it differs.
            if (text != label->Text()) label->SetText(std::move(text));
        }
    if (_tick) {
        auto tick = _tick; // the tick may open a screen that unlistens this view
        tick();
    }
}

} // namespace Vaultry::Ui

namespace Vaultry::Ux {

Game::Transitions::Transitions()
    : Pause(std::make_shared<Kestrel::Gui::OpenSignal<Ux::Pause>>()),
      Tips(std::make_shared<Kestrel::Gui::OpenSignal<Ux::Tips>>()) {}

Game::Transitions::Transitions(std::shared_ptr<Kestrel::Gui::OpenSignal<Ux::Pause>> pause,
                               std::shared_ptr<Kestrel::Gui::OpenSignal<Ux::Tips>> tips)
    : Pause(std::move(pause)), Tips(std::move(tips)) {
    if (!Pause || !Tips) throw std::invalid_argument("Ux::Game::Transitions needs the Pause and Tips signals");
}

Game::Game(std::shared_ptr<Ui::Game> view, std::shared_ptr<Gameplay::GameRoom> game,
           std::shared_ptr<Transitions> transitions, std::shared_ptr<Backpack::CellContainer> container,
           std::shared_ptr<Tessel::InputController> input, std::shared_ptr<Helpers::RoomController> roomController,
           std::shared_ptr<Advertising::AdvertiseManager> advertiseManager,
           std::shared_ptr<Gameplay::Hotspots> hotspots)
    : UxManager(Platform::Handle<Kestrel::Gui::IUi>(view)),
      _gameView(view),
      _game(std::move(game)),
      _transitions(std::move(transitions)),
      _container(std::move(container)),
      _input(std::move(input)),
      _roomController(std::move(roomController)),
      _advertiseManager(std::move(advertiseManager)),
      _hotspots(std::move(hotspots)) {
    // The parameters were moved from above, so the members are checked instead; view was only
    // copied and is still valid. The room, room controller, advertising and hotspots may be
    // absent, as their uses check for them.
    if (!view || !_transitions || !_container || !_input)
        throw std::invalid_argument("Ux::Game needs its view, transitions, cell container and input controller");
    // Created after the check, so it never receives a null container.
    _buildItems = std::make_unique<Components::BuildItems>(_container);
}

// Moments that were never set or have expired count as not holding.
bool Game::Held() const {
    auto moments = _moments.lock();
    return moments && moments->Holding();
}

void Game::SetTexts(std::function<std::string(const std::string& key)> texts) { _texts = std::move(texts); }

// Gives an empty text without a room controller, and uses the word "Level" when no text source is
// set.
std::string Game::LevelText() const {
    auto rooms = _roomController.Lock();
    if (!rooms) return "";
    const std::string word = _texts ? _texts("Game.Level") : std::string("Level");
    return word + " " + Analytics::ActionList::LevelNumber(rooms->CurrentRoomIndex());
}

Game::~Game() = default;

// Requires this object to be owned by a shared_ptr; otherwise weak_from_this is empty and the
// callbacks that go through it do nothing. The banner is requested before the view is looked up,
// so it does not depend on the view.
void Game::Listen() {
    if (_advertiseManager && _advertiseManager->Controller)
        if (auto banner = _advertiseManager->Controller->Banner())
            banner->Show(Advertising::Enums::BannerPosition::HorizontalBottomCenter, 0);
    auto view = _gameView.Lock();
    if (!view) return;
    view->Set(_container->SharedContainer());
    // The view's callbacks hold only a weak reference, so they do not keep this object alive.
    std::weak_ptr<Game> self = weak_from_this();
    view->SetLevelText([self] {
        auto g = self.lock();
        return g ? g->LevelText() : std::string();
    });
    // Pause captures the signal itself and therefore works without this object.
    auto pause = _transitions->Pause;
    view->Listen([pause] { pause->Fire(); },
                 [self] {
                     if (auto g = self.lock()) g->OnTips();
                 },
                 [self](int index) {
                     if (auto g = self.lock()) g->OnCell(index);
                 },
                 [self] {
                     if (auto g = self.lock()) g->Tick();
                 });
    // The switch is read once here, so the eye button follows a later change only after the next
    // Listen.
    if (_hotspots && _hotspots->Enabled())
        view->ListenReveal([hotspots = std::weak_ptr<Gameplay::Hotspots>(_hotspots)] {
            if (auto h = hotspots.lock()) h->Reveal();
        });
    else
        view->ListenReveal(nullptr);
    // Loading comes last, when the cells and callbacks are already connected. A room that already
    // exists is kept, so listening again does not restart the level.
    if (auto rooms = _roomController.Lock())
        if (!rooms->CurrentRoom()) rooms->LoadLevel(rooms->CurrentRoomIndex());
}

void Game::OnTips() { _transitions->Tips->Fire(); }

void Game::OnCell(int index) {
    if (Held()) return;
    // An empty cell (or none at that index) takes no tap: nothing is selected or unselected.
    const auto& cells = _container->Container().Cells;
    if (index < 0 || index >= static_cast<int>(cells.size()) || cells[static_cast<size_t>(index)].IsEmpty()) return;
    // Outside building, a tap replaces the selection, hence the Deselect first. While IsBuildItem
    // holds, taps add to the selection until IsComponentsSelected accepts it.
    if (!_buildItems->IsBuildItem()) {
        _container->Deselect();
        _container->Select(index);
        return;
    }
    _container->Select(index);
    if (!_buildItems->IsComponentsSelected()) return;
    // The name is taken before the parts are removed, so their removal cannot affect it.
    const std::string name = _buildItems->GetNameForBuild();
    _buildItems->RemoveBuildItems();
    Platform::DebugLog::Write("name=" + name);
    _container->Put(0, Backpack::ThingType(name), 1);
    // Feedback is optional and comes after the Put, when the new thing has been handed to the
    // container.
    if (auto feedback = _feedback.lock()) feedback->Combined(0);
}

void Game::Tick() {
    if (Held()) return;
    // Input runs before the room, so the room's tick follows this frame's input handling.
    _input->Tick();
    if (auto game = _game.Lock()) game->Tick();
}

} // namespace Vaultry::Ux
