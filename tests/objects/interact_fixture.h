/*
 * Sets up a room the tests can play in: Load turns JSON into scene objects, Tap sends a press and
 * a release on a world point, and Frame carries that input through the controller and the scene.
 * The outcome is read from what the fixture records, namely pick-up and use signals, log lines and
 * analytics events, or from the inventory itself. Probe is a component that room JSON can place
 * like the real ones. The analytics singletons and the log sink are shared by the whole process,
 * so the constructor sets them and the destructor puts them back for the next test.
 */
#pragma once
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include <nlohmann/json.hpp>
#include "backpack/InventoryInstaller.h"
#include "backpack/containers/Signals.h"
#include "backpack/containers/StackContainer.h"
#include "objects/Registration.h"
#include "objects/Signals.h"
#include "objects/input/AbstractInteractable.h"
#include "objects/input/InputController.h"
#include "objects/input/InputHelper.h"
#include "objects/input/InputRegistration.h"
#include "objects/input/InteractManager.h"
#include "platform/di/Container.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/serial/SceneLoader.h"
#include "services/analytics/ActionList.h"
#include "services/analytics/AnalyticsSingle.h"

namespace InteractTest {

using nlohmann::json;
using Platform::Vec2;

// Counts taps and the dispatch's questions.
class Probe : public Tessel::AbstractInteractable {
public:
    double Value() const override { return taps; }
    void SetValue(double v) override { taps = static_cast<int>(v); }
    bool Overlap(Vec2 p) const override {
        // Counted before the base test, so a point that misses the collider is counted as well;
        // the counter is mutable because Overlap is const.
        ++asked;
        return AbstractInteractable::Overlap(p);
    }
    void Interact() override { ++taps; }
    mutable int asked = 0;
    int taps = 0;
};

struct RecordingAnalytics : Analytics::IAnalyticsProvider {
    std::vector<std::pair<std::string, std::string>> events; // name, JSON text
    void SendConversion() override {}
    // Events without data are stored with an empty text, which keeps one list for both kinds in
    // the order of sending.
    void SendEvent(const std::string& name) override { events.emplace_back(name, ""); }
    void SendEventJson(const std::string& name, const Analytics::Node& node) override {
        events.emplace_back(name, node.ToJson());
    }
};

inline Backpack::Item Thing(const std::string& uid, bool stackable, int stackSize, bool infinity = false) {
    Backpack::Item item(uid);
    item.Parametres.Stackable = stackable;
    item.Parametres.StackSize = stackSize;
    item.Infinity = infinity;
    return item;
}

// key and gear: one per cell; coin: stacks of 10; oil: never used up by an item input.
inline std::shared_ptr<Backpack::Items> Catalogue() {
    auto items = std::make_shared<Backpack::Items>();
    items->List = {Thing("key", false, 1), Thing("gear", false, 1), Thing("coin", true, 10), Thing("oil", true, 10, true)};
    items->OnAfterLoad();
    return items;
}

// One object of a room file: a box collider of the given size (when size is given) and components.
inline json Obj(const std::string& name, Vec2 at, json components, Vec2 size = {2, 2}, json children = json::array()) {
    json comps = json::array();
    // Only the width decides: a size of {0, 0} gives an object without a collider, for helpers
    // that no tap should hit.
    if (size.x > 0) comps.push_back({{"type", "BoxCollider2D"}, {"_size", {size.x, size.y}}});
    for (auto& c : components) comps.push_back(c);
    json o = {{"name", name}, {"position", {at.x, at.y, 0}}, {"components", comps}};
    if (!children.empty()) o["children"] = children;
    return o;
}

// The composition a room runs in: inventory installer, the input bindings, a camera showing the
// 10.8 x 19.2 world on a 540 x 960 screen, the platform input, a scene and the room file types.
class Room : public ::testing::Test {
protected:
    // Declaration order matters here: the camera and input are bound into the container and so
    // must outlive it, and the scene and loader are built from the clock and registry declared
    // before them.
    Platform::Input input;
    Platform::Camera camera{540, 960};
    Platform::Container container;
    Platform::Clock clock;
    Platform::Scene scene{clock};
    Platform::ComponentRegistry registry;
    Platform::SceneLoader loader{registry};
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::vector<std::string> log;
    std::shared_ptr<Tessel::InteractManager> manager;
    std::shared_ptr<Tessel::InputController> controller;
    std::shared_ptr<Backpack::StackContainer> inventory;
    std::vector<Backpack::Signals::OnPickUp> pickedUp;
    int used = 0;

    Room() {
        // Both sets of bindings go in before Build, and the resolves follow it.
        Backpack::InventoryInstaller(Catalogue()).InstallBindings(container);
        Tessel::BindInput(container, input, camera);
        container.Build();
        manager = container.Resolve<Tessel::InteractManager>();
        controller = container.Resolve<Tessel::InputController>();
        inventory = container.Resolve<Backpack::StackContainer>();
        _pickUp = container.Signals().Subscribe<Backpack::Signals::OnPickUp>(
            [this](const Backpack::Signals::OnPickUp& s) { pickedUp.push_back(s); });
        _use = container.Signals().Subscribe<Backpack::Signals::OnUse>([this] { ++used; });

        Tessel::RegisterObjectsComponents(registry);
        // The collider's only field registered here is _size, which is read through the Vec2 codec
        // and applied with SetSize.
        registry.Register<Platform::BoxCollider2D>("BoxCollider2D")
            .Field("_size", [](Platform::BoxCollider2D& c, const json& j, Platform::LoadContext& ctx) {
                Vec2 v;
                Platform::FieldCodec<Vec2>::Read(j, v, ctx);
                c.SetSize(v);
            });
        registry.Register<Probe>("Probe").Base<Tessel::AbstractInteractable>(registry);

        Analytics::AnalyticsSingle::Reset();
        // The provider callback holds its own shared_ptr to the recorder, so it stays valid
        // however long the configuration keeps it.
        Analytics::AnalyticsSingle::Configure(std::make_shared<Platform::MemoryPrefs>(),
                                              [a = analytics] { return a; });
        Analytics::ActionList::Discard();
        // The level index starts at zero while reports count from one, so level 2 shows up as
        // "003" in the expected JSON.
        Analytics::ActionList::Instance().ResetForLevel(2);

        // An empty sink takes the place of the current one, which is kept for the destructor; the
        // messages still reach the log vector through MessageReceived.
        _previousSink = Platform::Log::SetSink({});
        _log = Platform::Log::MessageReceived().Subscribe(
            [this](const std::string& text, const std::string&, Platform::LogType) { log.push_back(text); });
    }
    ~Room() override {
        Platform::Log::SetSink(_previousSink);
        Analytics::AnalyticsSingle::Reset();
        Analytics::AnalyticsSingle::Configure(nullptr, {});
        Analytics::ActionList::Discard();
        // Walks a copy of the root list, since destroying a root changes the list being walked.
        // The objects go before the container they were instantiated through is disposed.
        for (auto& r : std::vector<std::shared_ptr<Platform::GameObject>>(scene.Roots())) scene.DestroyImmediate(*r);
        container.Dispose();
    }

    // Instantiates a room file through the container, as the room controller does.
    Platform::GameObject& Load(json children) {
        // The given objects become children of one root named "Room", so the paths passed to Get
        // start below it, as in "Key".
        json doc = {{"name", "Room"}, {"children", std::move(children)}};
        auto t = Platform::SceneLoader::FromJson("room.json", doc);
        return *loader.Instantiate(scene, *t, nullptr, &container);
    }
    // Throws instead of returning null, so a wrong path or a missing component stops the test with
    // the path in the message.
    template <class T>
    std::shared_ptr<T> Get(Platform::GameObject& room, const std::string& path) {
        auto g = room.Find(path);
        if (!g) throw std::logic_error("no object " + path);
        auto h = g->GetComponent<T>();
        if (!h) throw std::logic_error("no component on " + path);
        return h.Lock();
    }

    // One frame in the engine's order: input, the game screen's tick, component steps, destruction.
    void Frame() {
        input.Update();
        controller->Tick();
        scene.Update();
        scene.ProcessDestroyed();
        // Time moves on last, so the steps of a frame still see the time at which it began.
        clock.Advance(1.0f / 60);
    }
    Vec2 ScreenOf(Vec2 world) const { return camera.WorldToScreen(Platform::Vec3(world)).XY(); }
    // A press and a release on a world point, through the platform input.
    void Tap(Vec2 world) {
        // Press and release each get a frame of their own, so the input is updated between them
        // and sees two separate changes. The screen point is worked out once, so both happen in
        // the same place.
        Vec2 s = ScreenOf(world);
        input.Source().Press(s);
        Frame();
        input.Source().Release(s);
        Frame();
    }
    // Compares whole lines, and looks at everything logged since the fixture was built.
    bool Logged(const std::string& line) const {
        for (auto& l : log)
            if (l == line) return true;
        return false;
    }

private:
    // Declared last and therefore destroyed first: the handlers write into pickedUp, used and log,
    // which must still exist while the connections are open.
    Platform::ScopedConnection _pickUp, _use, _log;
    Platform::Log::Sink _previousSink;
};

} // namespace InteractTest
