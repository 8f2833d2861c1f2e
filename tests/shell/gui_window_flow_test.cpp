/*
 * Checks how opening, covering, popping and disposing screens change the navigation stack, the
 * visibility of views and their listeners. Most flow tests follow one path: an open signal from
 * the window manager is fired, the controller lands on the stack, and its view is shown under the
 * interface root. Later tests take the open signal by itself, then the view factory and the
 * builder that attaches views to a parent. The fixture's counters separate a view that was shown
 * again from one that only got its listener back.
 */
#include <gtest/gtest.h>
#include "gui_fixture.h"
#include "platform/log/Log.h"
#include "shell/gui/GuiBuilder.h"

using namespace GuiTest;
using Kestrel::Gui::NavigationSignal;
using Kestrel::Gui::OpenSignal;

TEST(GuiWindowFlow, FirstWindowOnEmptyStackIsShownAndListening) {
    GuiTest::Fixture f;
    EXPECT_EQ(f.ViewCount(), 0) << "views are created on first opening, not at build";

    f.Windows().Window<Game>()->Fire();

    // An assertion rather than an expectation, so the test stops before reading the top of an
    // empty stack.
    ASSERT_EQ(f.Stack().Count(), 1);
    // The stack holds interface pointers, so the controller is converted to the same interface
    // before the addresses are compared.
    EXPECT_EQ(f.Stack().Top().get(), static_cast<Kestrel::Gui::IUx*>(&f.Get<Game>()));
    auto& view = f.Get<GameView>();
    EXPECT_TRUE(view.gameObject().ActiveSelf());
    EXPECT_TRUE(view.Listening());
    EXPECT_EQ(f.Get<Game>().Listens, 1);
    view.Click();
    EXPECT_EQ(f.Get<Game>().Clicks, 1);

    // Instantiated with injection, from the template's data, under the root at its origin.
    EXPECT_EQ(view.Injections, 1);
    EXPECT_EQ(view._tag, 7);
    auto& g = view.gameObject();
    EXPECT_EQ(g.Parent(), f.uiRoot.get());
    // The template was authored at (40, -20, 0), rotated by 30 and scaled by 2, so origin, zero
    // and one prove that placement overrode it.
    EXPECT_EQ(g.LocalPosition(), Platform::Vec3(0, 0, 0));
    EXPECT_EQ(g.LocalEuler(), Platform::Vec3(0, 0, 0));
    EXPECT_EQ(g.LocalScale(), Platform::Vec3(1, 1, 1));
    EXPECT_EQ(g.Layer(), 5);
    EXPECT_EQ(f.ViewCount(), 1);
}

TEST(GuiWindowFlow, WindowOverWindowHidesTheCoveredScreen) {
    GuiTest::Fixture f;
    f.Windows().Window<Game>()->Fire();
    f.Windows().Window<Pause>()->Fire();

    auto& game = f.Get<GameView>();
    // Opening a full window takes both visibility and the listener from the screen below, while
    // its entry stays on the stack.
    EXPECT_FALSE(game.gameObject().ActiveSelf());
    EXPECT_FALSE(game.Listening());
    EXPECT_TRUE(f.Get<PauseView>().gameObject().ActiveSelf());
    EXPECT_TRUE(f.Get<PauseView>().Listening());
    EXPECT_EQ(f.Stack().Count(), 2);
}

TEST(GuiWindowFlow, BackOnAWindowShowsTheScreenItCovered) {
    GuiTest::Fixture f;
    f.Windows().Window<Game>()->Fire();
    f.Windows().Window<Pause>()->Fire();
    auto& game = f.Get<GameView>();

    f.Back();
    EXPECT_FALSE(f.Get<PauseView>().gameObject().ActiveSelf());
    EXPECT_TRUE(game.gameObject().ActiveSelf()) << "the uncovered window is not left hidden";
    EXPECT_TRUE(game.Listening());
    EXPECT_EQ(f.Stack().Count(), 1);
    // The first back goes from two entries to one; this one finds a single entry and must leave it
    // in place.
    f.Back();
    EXPECT_EQ(f.Stack().Count(), 1) << "the last screen stays";
    EXPECT_TRUE(game.gameObject().ActiveSelf());
}

// A pop-up takes only the listener from the window below. Going back therefore attaches it again
// without hiding or showing it: Listens rises from 1 to 2 while Enables stays at 1 and Disables at
// 0.
TEST(GuiWindowFlow, PopUpKeepsTheWindowVisibleAndBackReattachesWithoutReshowing) {
    GuiTest::Fixture f;
    f.Windows().Window<Game>()->Fire();
    auto& gameView = f.Get<GameView>();
    auto& game = f.Get<Game>();
    ASSERT_EQ(gameView.Enables, 1);

    f.Windows().PopUp<Tips>()->Fire();
    EXPECT_TRUE(gameView.gameObject().ActiveSelf());
    EXPECT_FALSE(gameView.Listening());
    gameView.Click();
    EXPECT_EQ(game.Clicks, 0) << "a covered screen reacts to nothing";
    auto& tipsView = f.Get<TipsView>();
    EXPECT_TRUE(tipsView.gameObject().ActiveSelf());
    EXPECT_TRUE(tipsView.Listening());
    EXPECT_EQ(f.Stack().Count(), 2);

    f.Back();
    EXPECT_FALSE(tipsView.gameObject().ActiveSelf());
    EXPECT_FALSE(tipsView.Listening());
    EXPECT_TRUE(gameView.gameObject().ActiveSelf());
    EXPECT_TRUE(gameView.Listening());
    EXPECT_EQ(gameView.Enables, 1) << "the game view was never reactivated";
    EXPECT_EQ(gameView.Disables, 0) << "the game view was never deactivated";
    EXPECT_EQ(game.Listens, 2);
    EXPECT_EQ(f.Stack().Count(), 1);
    gameView.Click();
    EXPECT_EQ(game.Clicks, 1);

    // The same pop-up opens again with its one view.
    f.Windows().PopUp<Tips>()->Fire();
    EXPECT_TRUE(tipsView.Listening());
    // Two views in all, game and tips: the second opening reuses the tips view made by the first.
    EXPECT_EQ(f.ViewCount(), 2);
}

TEST(GuiWindowFlow, ReopeningAWindowPushesASecondEntryWithTheSameView) {
    GuiTest::Fixture f;
    auto toGame = f.Windows().Window<Game>();
    auto toPause = f.Windows().Window<Pause>();
    toGame->Fire();
    toPause->Fire();
    toGame->Fire();

    auto& entries = f.Stack().Entries();
    ASSERT_EQ(entries.size(), 3u);
    // Both entries point to the same controller, so the stack accepts duplicates and does not move
    // the older entry up.
    EXPECT_EQ(entries[0], entries[2]);
    EXPECT_EQ(f.ViewCount(), 2) << "no second game view";
    auto& gameView = f.Get<GameView>();
    EXPECT_TRUE(gameView.gameObject().ActiveSelf());
    EXPECT_TRUE(gameView.Listening());
    // Shown at the first opening, hidden by the pause window, shown again at the third: two
    // activations of one view.
    EXPECT_EQ(gameView.Enables, 2);
    EXPECT_EQ(f.Get<Game>().Listens, 2);
    EXPECT_FALSE(f.Get<PauseView>().gameObject().ActiveSelf());
    EXPECT_FALSE(f.Get<PauseView>().Listening());
}

// One call pops at most ten entries and stops at the last one, so what is left is the larger of 1
// and entries minus 10. Eleven entries leave 1, twelve leave 2, fifteen leave 5, and three stop
// early at 1.
TEST(GuiWindowFlow, ToRootPopsTenTimesAndKeepsTheBottom) {
    struct Case {
        int entries;
        int left;
    };
    for (Case c : {Case{2, 1}, Case{3, 1}, Case{11, 1}, Case{12, 2}, Case{15, 5}}) {
        // Adds the entry count to failure messages, which would otherwise not tell which case of
        // the loop failed.
        SCOPED_TRACE(c.entries);
        GuiTest::Fixture f;
        auto toGame = f.Windows().Window<Game>();
        auto toPause = f.Windows().Window<Pause>();
        // Even positions open the game and odd ones the pause screen, so parity alone tells which
        // screen sits at a given depth.
        for (int i = 0; i < c.entries; ++i) (i % 2 == 0 ? toGame->Fire() : toPause->Fire());
        ASSERT_EQ(f.Stack().Count(), c.entries);

        f.Windows().ToRoot();

        ASSERT_EQ(f.Stack().Count(), c.left);
        // With 5 entries left the top index is 4, which is even, so the game is on top; with 2
        // left it is 1, so the pause screen is.
        bool gameOnTop = (c.left - 1) % 2 == 0;
        EXPECT_EQ(f.Stack().Top(), f.Stack().Entries().back());
        // Both branches are cast to the shared base because the two view types are unrelated and
        // the conditional needs one type.
        auto& top = gameOnTop ? static_cast<Kestrel::Gui::Prefab&>(f.Get<GameView>())
                              : static_cast<Kestrel::Gui::Prefab&>(f.Get<PauseView>());
        auto& other = gameOnTop ? static_cast<Kestrel::Gui::Prefab&>(f.Get<PauseView>())
                                : static_cast<Kestrel::Gui::Prefab&>(f.Get<GameView>());
        EXPECT_TRUE(top.gameObject().ActiveSelf());
        EXPECT_FALSE(other.gameObject().ActiveSelf());
        EXPECT_TRUE(gameOnTop ? f.Get<GameView>().Listening() : f.Get<PauseView>().Listening());
        EXPECT_FALSE(gameOnTop ? f.Get<PauseView>().Listening() : f.Get<GameView>().Listening());
    }
}

TEST(GuiWindowFlow, StrayBackSignalNeverEmptiesTheStack) {
    GuiTest::Fixture f;
    // Back on an empty stack has to be harmless, and the opening that follows must still work
    // normally.
    f.Back(); // nothing opened yet
    EXPECT_EQ(f.Stack().Count(), 0);
    f.Windows().Window<Game>()->Fire();
    f.Back();
    ASSERT_EQ(f.Stack().Count(), 1);
    EXPECT_TRUE(f.Get<GameView>().gameObject().ActiveSelf());
    EXPECT_TRUE(f.Get<GameView>().Listening());
}

TEST(GuiWindowFlow, WindowManagerListensToBackUntilDisposed) {
    GuiTest::Fixture f;
    auto& bus = f.container->Signals();
    auto& windows = f.Windows();
    EXPECT_EQ(bus.NumSubscribers<NavigationSignal::OnBack>(), 1);
    // A repeated Initialize must not add a second subscription, or a single back signal would be
    // handled twice.
    windows.Initialize(); // the constructor already subscribed
    EXPECT_EQ(bus.NumSubscribers<NavigationSignal::OnBack>(), 1);
    windows.Window<Game>()->Fire();
    windows.PopUp<Tips>()->Fire();

    windows.Dispose();
    EXPECT_EQ(bus.NumSubscribers<NavigationSignal::OnBack>(), 0);
    f.Back();
    // With the subscription gone the signal reaches nobody, so both the window and the pop-up
    // remain.
    EXPECT_EQ(f.Stack().Count(), 2);
}

TEST(GuiOpenSignal, HoldsOneListener) {
    OpenSignal<Game> signal;
    EXPECT_EQ(signal.NumHandlers(), 0);
    EXPECT_FALSE(signal.HasHandler());
    signal.Fire(); // no listener: nothing happens

    int first = 0, second = 0;
    signal.Listen([&] { ++first; });
    // Replaces the first listener instead of adding to it, so the later Fire raises second to 1
    // and leaves first at 0.
    signal.Listen([&] { ++second; });
    EXPECT_EQ(signal.NumHandlers(), 1);
    EXPECT_TRUE(signal.HasHandler());
    signal.Fire();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    signal.Unlisten();
    EXPECT_EQ(signal.NumHandlers(), 0);
    EXPECT_FALSE(signal.HasHandler());
    signal.Fire();
    EXPECT_EQ(second, 1);
}

TEST(GuiOpenSignal, SecondLateDisposalFailsWithTheSignalTypeName) {
    OpenSignal<Game> signal;
    signal.Listen([] {});
    signal.LateDispose();
    EXPECT_FALSE(signal.HasHandler());
    try {
        signal.LateDispose();
        // FAIL records the failure and returns from the test, so the handler below sees only what
        // LateDispose throws.
        FAIL() << "expected the second disposal to fail";
    } catch (const std::logic_error& e) {
        // The comparison is exact, down to the space between the closing brackets, so renaming the
        // signal, the controller or their namespaces breaks it.
        EXPECT_EQ(std::string(e.what()), "Tried to dispose signal 'Kestrel::Gui::OpenSignal<GuiTest::Controller<1> >' twice");
    }
}

TEST(GuiOpenSignal, ContainerLateDisposesTheSignalsItsManagerMadeOnce) {
    // Declared outside the block so that the signal outlives the fixture and can be examined after
    // the container is destroyed.
    std::shared_ptr<OpenSignal<Game>> toGame;
    {
        GuiTest::Fixture f;
        toGame = f.Windows().Window<Game>();
        EXPECT_TRUE(toGame->HasHandler());
        EXPECT_NO_THROW(f.container->Dispose());
        EXPECT_TRUE(toGame->HasDisposed());
        EXPECT_FALSE(toGame->HasHandler());
        // A second container disposal must not reach the signal again, since a signal throws when
        // it is late-disposed twice.
        EXPECT_NO_THROW(f.container->Dispose());
    }
    // The container already used up the one permitted disposal, so this direct call counts as the
    // second.
    EXPECT_THROW(toGame->LateDispose(), std::logic_error);
}

TEST(GuiOpenSignal, SignalOutlivingItsManagerDoesNothing) {
    // A signal whose owner disposed nothing (listener still set) must not reach a dead manager.
    Platform::SignalBus bus;
    bus.DeclareSignal<NavigationSignal::OnBack>();
    Platform::Container container;
    auto factory = std::make_shared<Kestrel::Gui::PrefabsFactory>(container);
    auto stack = std::make_shared<Kestrel::Gui::NavigationStackNoRoot>();
    // Built by hand rather than resolved, so no container disposes the signal and its listener is
    // still set when the manager dies.
    auto manager = std::make_unique<Kestrel::Gui::WindowManager>(stack, factory, bus);
    auto signal = manager->Window<Game>();
    manager.reset();
    EXPECT_EQ(bus.NumSubscribers<NavigationSignal::OnBack>(), 0);
    // The listener still exists here, so it has to notice that its manager is gone; the stack
    // staying empty shows nothing was pushed.
    EXPECT_NO_THROW(signal->Fire());
    EXPECT_EQ(stack->Count(), 0);
}

TEST(GuiViews, FactoryRejectsATemplateWithoutTheView) {
    GuiTest::Fixture f;
    // The factory wants a GameView but the template carries only a PauseView, so creation starts
    // and then fails on the missing component.
    Kestrel::Gui::WindowsViewFactory<GameView> factory(f.uiRoot, *f.container, f.loader,
                                                       GuiTest::Fixture::Template("PauseView"));
    try {
        factory.Create();
        FAIL() << "expected a missing-view error";
    } catch (const std::logic_error& e) {
        // Looks for the template's name, so that the error tells which view file is at fault.
        EXPECT_NE(std::string(e.what()).find("PauseView.json"), std::string::npos) << e.what();
    }
    EXPECT_EQ(f.ViewCount(), 0) << "the half-made view is not left under the root";
}

TEST(GuiViews, ControllerOfADestroyedViewFailsCleanly) {
    GuiTest::Fixture f;
    f.Windows().Window<Game>()->Fire();
    f.scene.DestroyImmediate(f.Get<GameView>().gameObject());
    // The container still holds the controller after its view's object is destroyed; using it must
    // raise an error, not touch freed memory.
    EXPECT_THROW(f.Get<Game>().Hide(), std::logic_error);
}

TEST(GuiViews, AttachPlacesAtTheParentsOriginAndDetachMakesARoot) {
    Platform::Clock clock;
    Platform::Scene scene(clock);
    auto parent = scene.CreateObject("Panel");
    parent->SetLayer(3);
    parent->SetLocalPosition({5, 5, 0});
    auto a = scene.CreateObject("A");
    a->SetLocalPosition({1, 2, 3});
    a->SetLocalScale({4, 4, 4});
    a->SetLocalEuler({0, 0, 90});
    auto b = scene.CreateObject("B");
    auto va = a->AddComponent<GameView>();
    auto vb = b->AddComponent<PauseView>();

    Kestrel::Gui::GuiBuilder builder;
    // The order of the list becomes the order of the children, and each view gets origin, unit
    // scale, zero rotation and the parent's layer.
    builder.Build(*parent, {Platform::Handle<Kestrel::Gui::IPrefab>(va), Platform::Handle<Kestrel::Gui::IPrefab>(vb)});
    ASSERT_EQ(parent->Children().size(), 2u);
    EXPECT_EQ(parent->Children()[0].get(), a.get());
    EXPECT_EQ(parent->Children()[1].get(), b.get());
    EXPECT_EQ(a->LocalPosition(), Platform::Vec3(0, 0, 0));
    EXPECT_EQ(a->LocalScale(), Platform::Vec3(1, 1, 1));
    EXPECT_EQ(a->LocalEuler(), Platform::Vec3(0, 0, 0));
    EXPECT_EQ(a->Layer(), 3);

    builder.Decompose(*va);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(parent->Children().size(), 1u);

    std::vector<std::string> lines;
    Platform::DebugLog::SetCapture([&](const std::string& l) { lines.push_back(l); });
    va->Unload();
    // Removes the capture before the local vector it refers to goes out of scope.
    Platform::DebugLog::SetCapture({});
    EXPECT_EQ(lines, std::vector<std::string>{"Unload"});
    scene.DestroyImmediate(*parent);
    // Decompose made this object a root of its own, so destroying the parent does not take it
    // along.
    scene.DestroyImmediate(*a);
}
