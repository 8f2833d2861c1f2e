/*
 * Drives a Scene and a Scheduler by hand, with no main loop, and checks in what order callbacks,
 * destruction and timers happen. Recording components write "tag:event" strings into one log held
 * by the fixture, so a whole frame can be checked by comparing vectors. Nothing moves by itself:
 * Scene::Update runs a frame, ProcessDestroyed carries out pending destruction, and Clock::Advance
 * has to come before Scheduler::Update for timers to see time pass. The scene and the schedulers
 * share the fixture's clock.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/tasks/Tasks.h"

using namespace Platform;

namespace {
struct Recorder : Component {
    // Borrowed from the fixture; while it is null, Add drops the event.
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void Add(const std::string& s) {
        if (log) log->push_back(tag + ":" + s);
    }
    void Awake() override { Add("awake"); }
    void OnEnable() override { Add("enable"); }
    void Start() override { Add("start"); }
    void Update() override { Add("update"); }
    void OnDisable() override { Add("disable"); }
    void OnDestroy() override { Add("destroy"); }
};
struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
};
} // namespace

class SceneTest : public ::testing::Test {
protected:
    std::vector<std::string> log; // outlives the scene, whose teardown still logs
    Clock clock;
    // Must be declared after clock, which its constructor takes: members are built in this order
    // and torn down in reverse.
    Scene scene{clock};
    std::shared_ptr<Recorder> Add(GameObject& g, const std::string& tag) {
        auto r = std::make_shared<Recorder>();
        // Log and tag are set before Attach so that callbacks run by attaching are recorded too;
        // the destruction test expects awake and enable without calling Update.
        r->log = &log;
        r->tag = tag;
        g.Attach(r);
        return r;
    }
};

TEST_F(SceneTest, LifecycleOrderAndInactiveObjectsWaitForActivation) {
    auto a = scene.CreateObject("a");
    Add(*a, "a");
    auto b = scene.CreateObject("b");
    // Switched off before its recorder is attached, so even Awake is held back and the first frame
    // logs a alone.
    b->SetActive(false);
    Add(*b, "b");
    scene.Update();
    EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "a:enable", "a:start", "a:update"}));
    log.clear();
    b->SetActive(true);
    scene.Update();
    // Starts run ahead of the frame's updates: b:start comes before a:update although a was
    // created first.
    EXPECT_EQ(log, (std::vector<std::string>{"b:awake", "b:enable", "b:start", "a:update", "b:update"}));
    log.clear();
    b->SetActive(false);
    b->SetActive(true);
    // Awake and Start do not run a second time, and the toggles take effect at once, with no
    // Update in between.
    EXPECT_EQ(log, (std::vector<std::string>{"b:disable", "b:enable"}));
}

TEST_F(SceneTest, DestructionIsDeferredToTheEndOfTheFrameThenHandlesReadNone) {
    auto parent = scene.CreateObject("parent");
    auto child = scene.CreateObject("child", parent.get());
    auto rc = Add(*child, "c");
    Handle<GameObject> hp = parent->Self();
    Handle<Recorder> hr = rc;
    rc.reset();
    child.reset();
    // Names the parent alone; the child's recorder must still get its disable and destroy.
    scene.Destroy(*parent);
    EXPECT_TRUE(hp);  // still there during this frame
    EXPECT_TRUE(hr);
    parent.reset();
    scene.ProcessDestroyed();
    EXPECT_FALSE(hp);
    EXPECT_FALSE(hr);
    // Going through a handle whose target is gone throws instead of following a dangling pointer.
    EXPECT_THROW(hr->Update(), std::logic_error);
    EXPECT_EQ(log, (std::vector<std::string>{"c:awake", "c:enable", "c:disable", "c:destroy"}));
    EXPECT_TRUE(scene.Roots().empty());
}

TEST_F(SceneTest, AComponentThatThrowsIsLoggedAndTheFrameGoesOn) {
    auto g = scene.CreateObject("bad");
    g->AddComponent<Thrower>();
    auto ok = scene.CreateObject("ok");
    Add(*ok, "ok");
    std::vector<std::pair<std::string, std::string>> exceptions;
    auto conn = Log::MessageReceived().Subscribe([&](const std::string& t, const std::string& trace, LogType type) {
        if (type == LogType::Exception) exceptions.emplace_back(t, trace);
    });
    // Silences the output while subscribers still get the message. The old sink and the
    // subscription are dealt with before ASSERT_EQ, which returns early on failure and would leave
    // a callback holding a reference to the dead local vector.
    auto oldSink = Log::SetSink(nullptr);
    scene.Update();
    Log::SetSink(oldSink);
    conn.Disconnect();
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_EQ(exceptions[0].first, "boom");
    EXPECT_NE(exceptions[0].second.find("Thrower.Update"), std::string::npos);
    EXPECT_NE(exceptions[0].second.find("bad"), std::string::npos);
    EXPECT_EQ(log.back(), "ok:update");
}

TEST_F(SceneTest, WorldTransformsRoundTripThroughRotatedScaledParents) {
    auto p = scene.CreateObject("p");
    p->SetLocalPosition({2, 1, 0});
    p->SetLocalRotationZ(90);
    p->SetLocalScale({2, 2, 1});
    auto c = scene.CreateObject("c", p.get());
    c->SetLocalPosition({1, 0, 0});
    // Scale, then rotation, then translation: (1, 0) doubles to (2, 0), turns by 90 degrees to (0,
    // 2), and moves by (2, 1) to (2, 3).
    Vec3 w = c->Position();
    EXPECT_NEAR(w.x, 2, 1e-5);
    EXPECT_NEAR(w.y, 3, 1e-5);
    // Needs the inverse of the parent's transform: (5, 5) less (2, 1) is (3, 4), turned back (4,
    // -3), halved to a local (2, -1.5).
    c->SetPosition({5, 5, 0});
    EXPECT_NEAR(c->Position().x, 5, 1e-4);
    EXPECT_NEAR(c->Position().y, 5, 1e-4);
    // With true the world pose is kept, so c, whose local rotation was 0, must take over the
    // parent's 90 degrees.
    c->SetParent(nullptr, true);
    EXPECT_NEAR(c->Position().x, 5, 1e-4);
    EXPECT_NEAR(c->RotationZ(), 90, 1e-4);
    EXPECT_EQ(scene.Find("p"), p.get());
    EXPECT_EQ(scene.Find("c"), c.get());
}

TEST_F(SceneTest, FindAndComponentLookupsSkipInactiveUnlessAsked) {
    auto root = scene.CreateObject("root");
    auto a = scene.CreateObject("a", root.get());
    auto b = scene.CreateObject("b", a.get());
    Add(*b, "b");
    // Makes b inactive through its ancestor, though b itself stays switched on. Lookup by path
    // ignores this; component lookup does not unless asked.
    a->SetActive(false);
    EXPECT_EQ(root->Find("a/b"), b.get());
    EXPECT_EQ(root->Find("a/x"), nullptr);
    EXPECT_FALSE(root->GetComponentInChildren<Recorder>());
    EXPECT_TRUE(root->GetComponentInChildren<Recorder>(true));
    EXPECT_EQ(b->Path(), "root/a/b");
}

TEST_F(SceneTest, TimersEndWithTheirOwnerAndRunOnGameTime) {
    Scheduler s(clock);
    auto owner = scene.CreateObject("owner");
    int fired = 0, free = 0;
    s.After(owner->Self(), 1.0f, [&] { ++fired; });
    s.After({}, 0.5f, [&] { ++free; });
    auto step = [&](float dt) {
        clock.Advance(dt);
        s.Update();
    };
    // Passes the free timer's 0.5 s and leaves the owned one 0.4 s short.
    step(0.6f);
    EXPECT_EQ(free, 1);
    clock.SetTimeScale(0); // game time held
    step(1.0f);
    EXPECT_EQ(fired, 0);
    clock.SetTimeScale(1);
    scene.Destroy(*owner);
    scene.ProcessDestroyed();
    // Game time reaches 1.6 s, past the 1 s deadline, so only the owner's death keeps the callback
    // from running.
    step(1.0f);
    EXPECT_EQ(fired, 0); // the owner died first
    EXPECT_EQ(s.Count(), 0);
}

TEST_F(SceneTest, NextDueIsTheNearestTimerInRealTime) {
    Scheduler s(clock);
    EXPECT_TRUE(std::isinf(s.NextDue()));
    auto owner = scene.CreateObject("owner");
    auto sleeper = scene.CreateObject("sleeper");
    s.After(owner->Self(), 2.0f, [] {});
    s.After(sleeper->Self(), 0.1f, [] {}); // waits while its owner is inactive
    sleeper->SetActive(false);
    // The last argument puts this timer on real time, so its 0.5 s stays the same under every time
    // scale below.
    s.Every({}, 0.5f, 1.0f, [] {}, true);
    EXPECT_DOUBLE_EQ(s.NextDue(), 0.5);
    clock.SetTimeScale(0.5f); // game time at half speed: real seconds double
    auto late = s.After(owner->Self(), 0.2f, [] {});
    // 0.2 s of game time at half speed is 0.4 s of real time, now nearer than the 0.5 s timer.
    EXPECT_NEAR(s.NextDue(), 0.4, 1e-6);
    clock.SetTimeScale(0); // held: only the real-time timer counts
    EXPECT_DOUBLE_EQ(s.NextDue(), 0.5);
    clock.SetTimeScale(1);
    s.Cancel(late);
    s.Run(owner->Self(), [](float) { return false; }); // steps whenever a frame runs
    EXPECT_DOUBLE_EQ(s.NextDue(), 0.5);
    scene.Destroy(*owner);
    scene.ProcessDestroyed();
    EXPECT_EQ(s.NextDue(), 0.0) << "what the owner left is dropped on the next update";
}

TEST_F(SceneTest, RepeatingTimerAndCooperativeTask) {
    Scheduler s(clock);
    auto owner = scene.CreateObject("owner");
    int ticks = 0, steps = 0;
    auto id = s.Every(owner->Self(), 0.1f, 0.25f, [&] { ++ticks; });
    // Returning true ends the task, so it stops after its third step.
    s.Run(owner->Self(), [&](float) { return ++steps == 3; });
    // Sixty frames make one second; the tick after 0.85 would be due at 1.1, so the timer is still
    // there to cancel.
    for (int i = 0; i < 60; ++i) {
        clock.Advance(1.0f / 60);
        s.Update();
    }
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(ticks, 4); // at 0.1, 0.35, 0.6, 0.85
    EXPECT_TRUE(s.Cancel(id));
    EXPECT_FALSE(s.IsScheduled(id));
}
