/*
 * Exercises events, the signal bus and the dependency container through small in-memory cases. The
 * event cases change the listener list from inside a running Fire, the bus cases work with
 * declared and undeclared signal types, and the container cases bind types that record their
 * creation and lifecycle calls. The creation counters are static and outlive a container, so the
 * test that reads them sets them to zero first.
 */
#include <gtest/gtest.h>
#include "platform/core/Event.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

using namespace Platform;

TEST(Event, DeliversInSubscriptionOrderAndSurvivesSelfAndOtherRemoval) {
    Event<int> e;
    std::vector<std::string> calls;
    // Declared ahead of the lambdas that capture them by reference, so a listener can disconnect
    // itself or a later one in the middle of a Fire.
    Connection a, b, c;
    a = e.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); a.Disconnect(); });
    b = e.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); c.Disconnect(); });
    c = e.Subscribe([&](int v) { calls.push_back("c" + std::to_string(v)); });
    EXPECT_EQ(e.ListenerCount(), 3);
    e.Fire(1);
    // a removed itself after running, b removed c before it ran.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));
    // Of the three, b alone is still subscribed, so the second Fire can add nothing but "b2".
    EXPECT_EQ(e.ListenerCount(), 1);
    e.Fire(2);
    EXPECT_EQ(calls.back(), "b2");
}

TEST(Event, ListenerAddedWhileFiringWaitsForNextFire) {
    Event<> e;
    int late = 0;
    // The outer listener adds one inner listener per Fire. The second Fire therefore runs the one
    // added by the first, and the one it adds itself has to wait, which keeps late at 1.
    e.Subscribe([&] { e.Subscribe([&] { ++late; }); });
    e.Fire();
    EXPECT_EQ(late, 0);
    e.Fire();
    EXPECT_EQ(late, 1);
}

TEST(Event, ScopedConnectionEndsWithItsOwnerAndOutlivesTheEvent) {
    auto e = std::make_unique<Event<>>();
    int n = 0;
    {
        ScopedConnection s = e->Subscribe([&] { ++n; });
        e->Fire();
    }
    e->Fire();
    EXPECT_EQ(n, 1);
    // This handle outlives the event on purpose: both the Disconnect below and the handle's own
    // destructor run after the event is destroyed.
    ScopedConnection dangling = e->Subscribe([&] { ++n; });
    e.reset();
    dangling.Disconnect(); // the event is gone: nothing happens
    SUCCEED();
}

struct Ping { int value = 0; };
struct Pong {};

TEST(SignalBus, DeclaredSignalsFireSynchronouslyAndCountListeners) {
    SignalBus bus;
    bus.DeclareSignal<Ping>();
    EXPECT_NO_THROW(bus.Fire(Ping{1})); // no listener: nothing happens
    std::vector<int> got;
    auto c1 = bus.Subscribe<Ping>([&](const Ping& p) { got.push_back(p.value); });
    // A handler may leave out the signal argument. Its -1 after the 7 shows that both listeners
    // ran, in subscription order.
    auto c2 = bus.Subscribe<Ping>([&] { got.push_back(-1); });
    EXPECT_EQ(bus.NumSubscribers<Ping>(), 2);
    bus.Fire(Ping{7});
    EXPECT_EQ(got, (std::vector<int>{7, -1}));
    c1.Disconnect();
    EXPECT_EQ(bus.NumSubscribers<Ping>(), 1);
}

TEST(SignalBus, UndeclaredSignalIsAnErrorNamingIt) {
    SignalBus bus;
    try {
        bus.Fire(Pong{});
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("Pong"), std::string::npos);
    }
    bus.DeclareSignal<Pong>();
    EXPECT_THROW(bus.DeclareSignal<Pong>(), std::logic_error);
}

namespace {
struct IGreeter {
    virtual ~IGreeter() = default;
    virtual std::string Hi() = 0;
};
struct Greeter : IGreeter, IInitializable, ITickable, IDisposable {
    static inline int created = 0;
    std::vector<std::string>* log;
    explicit Greeter(std::vector<std::string>* l) : log(l) { ++created; }
    std::string Hi() override { return "hi"; }
    void Initialize() override { log->push_back("init"); }
    void Tick() override { log->push_back("tick"); }
    void Dispose() override { log->push_back("dispose"); }
};
struct User {
    std::shared_ptr<IGreeter> g;
    explicit User(std::shared_ptr<IGreeter> g_) : g(std::move(g_)) {}
};
struct Eager {
    static inline int created = 0;
    Eager() { ++created; }
};
// A and B hold each other, which gives the container a cycle to detect.
struct A;
struct B {
    std::shared_ptr<A> a;
};
struct A {
    std::shared_ptr<B> b;
};
} // namespace

TEST(Container, SingleInstancesInterfacesLifecycleAndEagerCreation) {
    std::vector<std::string> log;
    Greeter::created = 0;
    Eager::created = 0;
    {
        // The container lives in an inner scope because "dispose" is expected in the log once it
        // has been destroyed.
        Container c;
        c.Bind<Greeter>().FromMethod([&](Container&) { return std::make_shared<Greeter>(&log); }).As<IGreeter>();
        c.Bind<User>().FromMethod([](Container& c) { return std::make_shared<User>(c.Resolve<IGreeter>()); });
        c.Bind<Eager>().FromNew().NonLazy();
        EXPECT_EQ(Eager::created, 0);
        c.Build();
        EXPECT_EQ(Eager::created, 1);
        EXPECT_EQ(Greeter::created, 1); // lifecycle services exist from the start
        EXPECT_EQ(c.Resolve<User>().get(), c.Resolve<User>().get());
        // Both sides are IGreeter pointers, so equality means that the interface and the concrete
        // binding share one object.
        EXPECT_EQ(c.Resolve<User>()->g.get(), static_cast<IGreeter*>(c.Resolve<Greeter>().get()));
        c.Tick();
        EXPECT_EQ(Greeter::created, 1);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"init", "tick", "dispose"}));
}

TEST(Container, MissingBindingAndCyclesAreClearErrors) {
    Container c;
    EXPECT_THROW(c.Resolve<User>(), std::logic_error);
    EXPECT_EQ(c.TryResolve<User>(), nullptr);
    // Each factory resolves the other type before it returns, so A is requested again while its
    // own factory is still running.
    c.Bind<A>().FromMethod([](Container& c) { auto a = std::make_shared<A>(); a->b = c.Resolve<B>(); return a; });
    c.Bind<B>().FromMethod([](Container& c) { auto b = std::make_shared<B>(); b->a = c.Resolve<A>(); return b; });
    try {
        c.Resolve<A>();
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("Circular"), std::string::npos);
    }
}
