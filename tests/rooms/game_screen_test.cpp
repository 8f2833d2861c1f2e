/*
 * Drives the game screen with simulated taps and checks the level, the inventory cells, the banner
 * and the window stack against what the player would get. The fixture extends the shared rooms
 * composition: BindMore, called from inside Compose, adds the real game view, two stub windows and
 * the transitions that open them. Each test calls Compose and then OpenGame, because the view and
 * its widgets are looked up under the UI root. Taps then travel as pointer positions through whole
 * frames, and the tests read the result from the window stack, the inventory, the widgets and the
 * recorded signals.
 */
#include "rooms/screen/Game.h"
#include "platform/serial/SceneTemplate.h"
#include "rooms_fixture.h"

namespace RoomsTest {
namespace {

using Kestrel::Gui::OpenSignal;

// Stand-ins for the pause window and the hints pop-up.
template <int N>
class StubView : public Kestrel::Gui::Prefab {
public:
    void Unlisten() override { listening = false; }
    bool listening = false;
};
// The number exists only to make distinct types, so that the container can bind two stub windows
// side by side and the stack can tell them apart.
template <int N>
class StubScreen : public Kestrel::Gui::UxManager {
public:
    explicit StubScreen(std::shared_ptr<StubView<N>> view) : UxManager(view), _stub(view) {}
    void Listen() override {
        ++listens;
        // The view is held by a handle that has to be locked, so a call made once the view is gone
        // still counts in `listens` but touches nothing.
        if (auto v = _stub.Lock()) v->listening = true;
    }
    int listens = 0;

private:
    Platform::Handle<StubView<N>> _stub;
};
using PauseStub = StubScreen<1>;
using TipsStub = StubScreen<2>;

class GameScreenTest : public RoomsFixture {
protected:
    void BindMore(Platform::Container& c) override {
        // Both view types go into the registry first, because the templates made by Stub name them
        // as component types.
        registry.Register<StubView<1>>("PauseStubView");
        registry.Register<StubView<2>>("TipsStubView");
        auto ui = uiRoot->Self();
        // The layout is read from the assets folder, so the widget paths used in the tests have to
        // match that JSON.
        Vaultry::Installers::BindGameScreen(c, ui, loader, Platform::SceneLoader::ReadFile((kAssets / "views/game.json").string()));
        Kestrel::Gui::BindView<StubView<1>>(c, ui, loader, Stub("PauseStubView"));
        Kestrel::Gui::BindView<StubView<2>>(c, ui, loader, Stub("TipsStubView"));
        Kestrel::Gui::BindConstructed<PauseStub, StubView<1>>(c);
        Kestrel::Gui::BindConstructed<TipsStub, StubView<2>>(c);
        c.Bind<Vaultry::Ux::Game::Transitions>().FromMethod([](Platform::Container& c) {
            auto windows = c.Resolve<Kestrel::Gui::WindowManager>();
            auto pause = std::make_shared<OpenSignal<Vaultry::Ux::Pause>>();
            auto tips = std::make_shared<OpenSignal<Vaultry::Ux::Tips>>();
            // The weak pointer keeps the signals from holding the window manager alive. It is used
            // without a check, so the container must still hold the manager when a signal fires.
            // Open hides the window below, while Over, used for the hints, leaves it visible.
            pause->Listen([w = std::weak_ptr(windows)] { w.lock()->Open<PauseStub>(); });
            tips->Listen([w = std::weak_ptr(windows)] { w.lock()->Over<TipsStub>(); });
            return std::make_shared<Vaultry::Ux::Game::Transitions>(pause, tips);
        });
    }
    static std::shared_ptr<const Platform::SceneTemplate> Stub(const std::string& type) {
        // The JSON library reads a list of string-keyed pairs as an object and other lists as
        // arrays, so the inner braces give `components` one object, {"type": type}, inside an
        // array. Dropping a pair of braces would change that shape.
        return Platform::SceneLoader::FromJson(type + ".json", {{"name", type}, {"components", {{{"type", type}}}}});
    }

    void OpenGame() {
        container->Resolve<Kestrel::Gui::WindowManager>()->Open<Vaultry::Ux::Game>();
        Frame();
    }
    Kestrel::Gui::NavigationStackNoRoot& Stack() { return *container->Resolve<Kestrel::Gui::NavigationStackNoRoot>(); }
    Vaultry::Ui::Game& View() { return *container->Resolve<Vaultry::Ui::Game>(); }
    Platform::GameObject& Widget(const std::string& path) {
        auto g = uiRoot->Find(path);
        // A wrong path ends the test with the path in the message instead of dereferencing null.
        if (!g) throw std::logic_error("no widget " + path);
        return *g;
    }
    Platform::UiRoot& Root() { return *uiRoot->GetComponent<Platform::UiRoot>(); }

    // A press and a release on a screen point, through the platform input and the UI root.
    void TapScreen(Platform::Vec2 s) {
        // Down and up each get a frame of their own, since Frame updates the input once per call
        // and the UI and the room must see both states.
        input.Source().Press(s);
        Frame();
        input.Source().Release(s);
        Frame();
    }
    // The tap is aimed at a point on the screen, not handed to the widget, so a covered or idle
    // button can be tapped and shown not to react.
    void TapWidget(const std::string& path) { TapScreen(Root().ScreenCenter(Widget(path))); }
    void TapCell(int i) { TapWidget("Game/Inventory/Cell" + std::to_string(i) + "/Button"); }
    void TapRoom(Platform::Vec2 world) { TapScreen(camera.WorldToScreen(Platform::Vec3(world)).XY()); }

    bool Shown(const std::string& path) { return Widget(path).ActiveSelf(); }
    // Reads the selection from the inventory's own cells rather than from the marks on screen, so
    // it needs no extra frame. Indexes come out in ascending order.
    std::vector<int> SelectedCells() {
        std::vector<int> out;
        auto& cells = container->Resolve<Backpack::CellContainer>()->Container().Cells;
        for (size_t i = 0; i < cells.size(); ++i)
            if (cells[i].Selected) out.push_back(static_cast<int>(i));
        return out;
    }
    Backpack::CellContainer& Cells() { return *container->Resolve<Backpack::CellContainer>(); }
};

TEST_F(GameScreenTest, OpeningWithoutARoomLoadsTheCurrentLevelAndShowsTheBanner) {
    Compose();
    OpenGame();
    ASSERT_TRUE(Controller().CurrentRoom());
    EXPECT_EQ(Controller().CurrentRoomIndex(), 0);
    // LevelEnd comes before LevelStart even on this first load, when no level was running.
    EXPECT_EQ(Take(), (Timeline{"LevelEnd", "LevelStart"}));
    ASSERT_EQ(ads->banner->shows.size(), 1u);
    EXPECT_EQ(ads->banner->shows[0], (std::pair<BannerPosition, int>{BannerPosition::HorizontalBottomCenter, 0}));
    EXPECT_TRUE(View().Ticking());
    EXPECT_EQ(View().gameObject().Parent(), uiRoot.get());
    EXPECT_TRUE(logs.Problems().empty()) << logs.Problems().front().Text;
}

TEST_F(GameScreenTest, ReturningFromPauseKeepsTheRoomAndALostRoomIsLoadedAfresh) {
    Compose();
    OpenGame();
    auto room = Controller().CurrentRoom();
    // Drops the signals of the first load, so that the empty timeline expected below speaks only
    // for the return from pause.
    Take();

    TapWidget("Game/Top/Pause");
    EXPECT_EQ(Stack().Top(), container->Resolve<PauseStub>());
    EXPECT_FALSE(View().gameObject().ActiveSelf());
    EXPECT_FALSE(View().Ticking());

    OpenGame(); // the pause window's "back" opens the game as a window again
    EXPECT_EQ(Controller().CurrentRoom(), room);
    EXPECT_EQ(Take(), Timeline{}) << "no reload";
    // The banner is shown on each opening, even when the room is kept: once for the first opening
    // and once for the return.
    EXPECT_EQ(ads->banner->shows.size(), 2u);
    // Opening pushes and does not go back: game, pause and game again make three entries.
    EXPECT_EQ(Stack().Count(), 3);

    // Pause -> menu destroys the room; the next opening loads the same index again.
    TapWidget("Game/Top/Pause");
    Controller().ResetRoom();
    // The frame ends by processing destroyed objects, so the old room is cleared before the game
    // opens again.
    Frame();
    OpenGame();
    EXPECT_TRUE(Controller().CurrentRoom());
    EXPECT_FALSE(Controller().CurrentRoom() == room);
    EXPECT_EQ(Controller().CurrentRoomIndex(), 0);
    EXPECT_EQ(Take(), (Timeline{"LevelEnd", "LevelStart"}));
}

TEST_F(GameScreenTest, CellsFollowTheirInventoryCellEveryFrame) {
    Compose();
    OpenGame();
    for (const char* part : {"Icon", "Mark", "Button"}) EXPECT_FALSE(Shown(std::string("Game/Inventory/Cell0/") + part)) << part;

    ASSERT_TRUE(Inventory().Put("key_brass", 1));
    Frame();
    EXPECT_TRUE(Shown("Game/Inventory/Cell0/Icon"));
    EXPECT_TRUE(Shown("Game/Inventory/Cell0/Button"));
    EXPECT_FALSE(Shown("Game/Inventory/Cell0/Mark"));
    EXPECT_FALSE(Shown("Game/Inventory/Cell1/Icon"));
    auto& icon = *Widget("Game/Inventory/Cell0/Icon").GetComponent<Platform::UiImage>();
    EXPECT_EQ(icon.SpritePath(), "Icons/key_brass");
    EXPECT_EQ(icon.GetColor(), (Platform::Color{1, 1, 1, 1}));
    auto rect = Widget("Game/Inventory/Cell0/Icon").GetComponent<Platform::RectTransform>()->LocalRect();
    // The rect starts at -60 and is 120 wide and high, so it ends at 60 and the icon is centred on
    // its own origin.
    EXPECT_EQ(rect, (Platform::UiRect{-60, -60, 120, 120}));

    Inventory().Select("key_brass");
    Frame();
    EXPECT_TRUE(Shown("Game/Inventory/Cell0/Mark"));

    // A thing removed without notifying still disappears on the next frame.
    Inventory().RemoveAll();
    Frame();
    for (const char* part : {"Icon", "Mark", "Button"}) EXPECT_FALSE(Shown(std::string("Game/Inventory/Cell0/") + part)) << part;
}

TEST_F(GameScreenTest, WithoutBuildComponentsATapSelectsOneCell) {
    Compose();
    OpenGame();
    // Each thing takes the next free cell: the key goes to 0, the gear to 1, and the four coins
    // share cell 2 because their stack holds ten.
    ASSERT_TRUE(Inventory().Put("key_brass", 1));
    ASSERT_TRUE(Inventory().Put("gear", 1));
    ASSERT_TRUE(Inventory().Put("coin", 4));
    Frame();

    TapCell(1);
    EXPECT_EQ(SelectedCells(), std::vector<int>{1});
    // None of the three is a build component, so the second tap moves the selection instead of
    // adding to it.
    TapCell(2);
    EXPECT_EQ(SelectedCells(), std::vector<int>{2});
    EXPECT_TRUE(Shown("Game/Inventory/Cell2/Mark"));
    EXPECT_FALSE(Shown("Game/Inventory/Cell1/Mark"));
}

TEST_F(GameScreenTest, TwoSelectedBuildComponentsCombineIntoCellZero) {
    Compose();
    OpenGame();
    // Both things name the magnifier as what they build, which makes them parts of one set.
    ASSERT_TRUE(Inventory().Put("lens", 1));
    ASSERT_TRUE(Inventory().Put("handle", 1));
    Frame();

    TapCell(0);
    EXPECT_EQ(SelectedCells(), std::vector<int>{0});
    EXPECT_EQ(Inventory().Count("lens"), 1);
    // The second tap completes the set within the tap itself: both parts are used up and one
    // magnifier lands in cell 0.
    TapCell(1);
    EXPECT_EQ(Inventory().Count("lens"), 0);
    EXPECT_EQ(Inventory().Count("handle"), 0);
    const auto& cell0 = Cells().Container().Cells[0];
    ASSERT_FALSE(cell0.IsEmpty());
    EXPECT_EQ(cell0.Thing()->Uid, Backpack::ThingType("magnifier"));
    EXPECT_EQ(cell0.Quantity(), 1);
    Frame();
    EXPECT_EQ(Widget("Game/Inventory/Cell0/Icon").GetComponent<Platform::UiImage>()->SpritePath(), "Icons/magnifier");
    EXPECT_FALSE(Shown("Game/Inventory/Cell1/Icon"));
}

TEST_F(GameScreenTest, AComponentBesideOtherThingsSelectsAlone) {
    Compose();
    OpenGame();
    ASSERT_TRUE(Inventory().Put("lens", 1));
    ASSERT_TRUE(Inventory().Put("handle", 1));
    ASSERT_TRUE(Inventory().Put("key_brass", 1)); // 2 components - 1 other: no set of components
    Frame();
    TapCell(0);
    TapCell(1);
    // With the key present the parts are not combined, so the second tap replaces the selection as
    // it does for ordinary things, and both parts stay in the inventory.
    EXPECT_EQ(SelectedCells(), std::vector<int>{1});
    EXPECT_EQ(Inventory().Count("lens"), 1);
    EXPECT_EQ(Inventory().Count("magnifier"), 0);
}

TEST_F(GameScreenTest, ThePerFrameTickDrivesTheRoomsInputOnlyWhileOnTop) {
    Compose();
    OpenGame();
    Run(1.6f); // the fade-in
    // Clears the analytics recorded so far, so that the single event counted further down can only
    // come from the key.
    TakeEvents();

    // Covered by the hints pop-up: the game view stays visible but nothing reacts.
    TapWidget("Game/Top/Tips");
    EXPECT_EQ(Stack().Top(), container->Resolve<TipsStub>());
    EXPECT_TRUE(View().gameObject().ActiveSelf());
    EXPECT_FALSE(View().Ticking());
    TapRoom({-2.6f, -3.6f}); // the key of room A
    EXPECT_EQ(Inventory().Count("key_brass"), 0);
    // Neither button may react under the pop-up. A working Pause would change the top of the
    // stack, and a second Tips would raise the count above 2 or `listens` above 1.
    TapWidget("Game/Top/Pause");
    TapWidget("Game/Top/Tips");
    EXPECT_EQ(Stack().Top(), container->Resolve<TipsStub>());
    EXPECT_EQ(Stack().Count(), 2);
    EXPECT_EQ(container->Resolve<TipsStub>()->listens, 1);

    // Going back takes effect as the signal fires, so the view is expected to tick again without a
    // frame in between.
    container->Signals().Fire<Kestrel::Gui::NavigationSignal::OnBack>();
    EXPECT_TRUE(View().Ticking());
    EXPECT_EQ(ads->banner->shows.size(), 2u) << "uncovering shows the banner again";

    // On top again: the tap reaches the room; the key's event ends the level.
    TapRoom({-2.6f, -3.6f});
    EXPECT_EQ(Inventory().Count("key_brass"), 1);
    auto events = TakeEvents();
    ASSERT_EQ(events.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix
    // and leaves the rest of the JSON open.
    EXPECT_EQ(events[0].second.rfind(R"({"Level_number":{"001":)", 0), 0u) << events[0].second;

    // The picked-up key shows in the first cell, and tapping it selects it.
    TapCell(0);
    EXPECT_EQ(SelectedCells(), std::vector<int>{0});
}

TEST_F(GameScreenTest, WhileCoveredTheCellsDoNotReact) {
    Compose();
    OpenGame();
    ASSERT_TRUE(Inventory().Put("key_brass", 1));
    Frame();
    TapWidget("Game/Top/Tips");
    // The cell holds a key and its button is showing, so only the pop-up can stop this tap. The
    // same tap after going back selects the cell, which proves that the point was right.
    TapCell(0);
    EXPECT_TRUE(SelectedCells().empty());
    container->Signals().Fire<Kestrel::Gui::NavigationSignal::OnBack>();
    TapCell(0);
    EXPECT_EQ(SelectedCells(), std::vector<int>{0});
}

} // namespace
} // namespace RoomsTest
