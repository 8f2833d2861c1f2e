/*
 * Tests two startup steps: opening the first window as the container is built, and loading the
 * next scene after a delay. For the second, a fake switcher records the requests and hands out an
 * operation whose progress the test sets by hand. Time passes through explicit frames, so a test
 * decides exactly when the delay is over. A load is either direct or in the background, where
 * activation is allowed once progress is high enough.
 */
#include <gtest/gtest.h>
#include <vector>
#include "gui_fixture.h"
#include "shell/startup/CodePoint.h"
#include "shell/startup/SceneLoading.h"

using namespace GuiTest;

TEST(StartupCodePoint, OpensTheFirstWindowWhenTheContainerIsBuilt) {
    GuiTest::Fixture f([](Platform::Container& c) { Common::BindCodePoint<Game>(c); });
    ASSERT_EQ(f.Stack().Count(), 1);
    // The cast gives the address of the window's IUx part, which is what the stack holds; with
    // several base classes it may differ from the object's own address.
    EXPECT_EQ(f.Stack().Top().get(), static_cast<Kestrel::Gui::IUx*>(&f.Get<Game>()));
    EXPECT_TRUE(f.Get<GameView>().gameObject().ActiveSelf());
    EXPECT_TRUE(f.Get<GameView>().Listening());
    EXPECT_EQ(f.ViewCount(), 1);
}

namespace {

// allowed is a count and not a flag, so a repeated activation shows up.
struct FakeOperation : Common::ILoadOperation {
    float progress = 0;
    int allowed = 0;
    float Progress() const override { return progress; }
    void AllowActivation() override { ++allowed; }
};

// LoadAsync hands out the same operation on each call, so a test can set its progress before the
// load has begun.
struct FakeSwitcher : Common::ISceneSwitcher {
    std::vector<std::string> loads, asyncLoads;
    std::shared_ptr<FakeOperation> operation = std::make_shared<FakeOperation>();
    void Load(const std::string& name) override { loads.push_back(name); }
    std::shared_ptr<Common::ILoadOperation> LoadAsync(const std::string& name) override {
        asyncLoads.push_back(name);
        return operation;
    }
};

struct LoaderScene {
    Platform::Clock clock;
    Platform::Scene scene{clock};
    std::shared_ptr<FakeSwitcher> switcher = std::make_shared<FakeSwitcher>();
    std::shared_ptr<Common::SceneLoading> loading;

    LoaderScene(float delay, bool coroutine) {
        // The container dies with this constructor, so the component must take what it needs
        // during Inject. The switcher lives on through the shared pointer kept above.
        Platform::Container container;
        container.Bind<Common::ISceneSwitcher>().FromInstance(switcher);
        loading = scene.CreateObject("Loader")->AddComponent<Common::SceneLoading>();
        loading->_delay = delay;
        loading->_level = "Game";
        loading->_coroutine = coroutine;
        loading->Inject(container);
    }
    void Frame(float dt) {
        clock.Advance(dt);
        scene.Update();
    }
};

} // namespace

TEST(StartupSceneLoading, ZeroDelayLoadsOnTheFirstFrameWithTimeAndNeverTwice) {
    LoaderScene s(0, false);
    // Elapsed time must be greater than the delay, not equal to it: after two empty frames 0 is
    // not past 0.
    s.Frame(0);
    s.Frame(0);
    EXPECT_TRUE(s.switcher->loads.empty()) << "no time has passed yet";
    EXPECT_FALSE(s.loading->Loading());
    s.Frame(0.016f);
    EXPECT_EQ(s.switcher->loads, std::vector<std::string>{"Game"});
    EXPECT_TRUE(s.loading->Loading());
    // Another 2.5 seconds pass, far beyond the delay, and must not trigger a second load.
    for (int i = 0; i < 5; ++i) s.Frame(0.5f);
    EXPECT_EQ(s.switcher->loads.size(), 1u);
    EXPECT_TRUE(s.switcher->asyncLoads.empty());
}

TEST(StartupSceneLoading, WaitsUntilTheDelayHasPassed) {
    LoaderScene s(1.0f, false);
    // 0.25 is exact in binary, so four frames add up to exactly 1 with no rounding; the fifth
    // reaches 1.25 and passes the delay.
    for (int i = 0; i < 4; ++i) s.Frame(0.25f); // exactly 1 s: not yet past
    EXPECT_TRUE(s.switcher->loads.empty());
    s.Frame(0.25f);
    EXPECT_EQ(s.switcher->loads.size(), 1u);
}

TEST(StartupSceneLoading, BackgroundLoadRecordsProgressAndActivatesWhenReady) {
    LoaderScene s(0, true);
    auto& op = *s.switcher->operation;
    op.progress = 0.3f;
    // One frame both starts the load and records its first progress.
    s.Frame(0.1f);
    EXPECT_EQ(s.switcher->asyncLoads, std::vector<std::string>{"Game"});
    EXPECT_FLOAT_EQ(s.loading->Progress(), 0.3f);
    EXPECT_EQ(op.allowed, 0);

    op.progress = 0.2f; // progress never goes back
    s.Frame(0.1f);
    EXPECT_FLOAT_EQ(s.loading->Progress(), 0.3f);
    op.progress = 0.9f;
    s.Frame(0.1f);
    EXPECT_FLOAT_EQ(s.loading->Progress(), 0.9f);
    // 0.9 is not yet enough while 0.95 below is, so the threshold lies between the two.
    EXPECT_EQ(op.allowed, 0);

    op.progress = 0.95f;
    s.Frame(0.1f);
    EXPECT_EQ(op.allowed, 1);
    // The operation stays ready during these frames, yet activation must not be allowed again.
    for (int i = 0; i < 3; ++i) s.Frame(0.1f);
    EXPECT_EQ(op.allowed, 1);
    EXPECT_EQ(s.switcher->asyncLoads.size(), 1u);
    EXPECT_TRUE(s.switcher->loads.empty());
}

TEST(StartupSceneLoading, ReadyAtOnceActivatesInTheFrameItStarts) {
    LoaderScene s(0, true);
    // Set before the first frame, so the load is ready the moment it is requested and must not
    // wait for another update.
    s.switcher->operation->progress = 0.97f;
    s.Frame(0.1f);
    EXPECT_EQ(s.switcher->operation->allowed, 1);
}
