/*
 * Supplies a small scene and container in which tests can open, cover and go back through three
 * fake screens. Each screen pairs a view, which holds one click callback and counts lifecycle
 * calls, with a controller that installs the callback and counts clicks. The fixture registers the
 * view types with the loader, makes the interface root, binds views, controllers, stack and window
 * manager, and builds the container last. Tests open screens through the window manager or fire
 * the back signal, then read the counters, the stack and the root's children.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include "platform/di/Container.h"
#include "platform/scene/Scene.h"
#include "platform/serial/SceneLoader.h"
#include "shell/gui/Bindings.h"
#include "shell/gui/NavigationSignal.h"
#include "shell/gui/NavigationStackNoRoot.h"
#include "shell/gui/Prefab.h"
#include "shell/gui/PrefabsFactory.h"
#include "shell/gui/UxManager.h"
#include "shell/gui/WindowManager.h"

namespace GuiTest {

// A view with one button callback; counts its activations so tests can see re-shows.
template <int N>
class View : public Kestrel::Gui::Prefab {
public:
    // Replaces whatever callback was set before, so one click never reaches two listeners.
    void Listen(std::function<void()> onClick) { _onClick = std::move(onClick); }
    void Unlisten() override { _onClick = nullptr; }
    void OnEnable() override { ++Enables; }
    void OnDisable() override { ++Disables; }
    void Inject(Platform::Container&) override { ++Injections; }

    bool Listening() const { return static_cast<bool>(_onClick); }
    // The check matters because calling an empty std::function throws; after Unlisten a click is
    // simply ignored.
    void Click() {
        if (_onClick) _onClick();
    }

    int Enables = 0, Disables = 0, Injections = 0;
    // Starts at 0, so the 7 a test reads back can only have come from the template.
    int _tag = 0;

private:
    std::function<void()> _onClick;
};

// The number turns identical code into distinct types, which the container needs because it binds
// and resolves by type.
template <int N>
class Controller : public Kestrel::Gui::UxManager {
public:
    // The base receives the view as well; the typed handle is kept because Listen with a callback
    // exists on the concrete view.
    explicit Controller(std::shared_ptr<View<N>> view) : UxManager(view), _typedView(view) {}
    void Listen() override {
        ++Listens;
        // The callback captures this controller by raw pointer, so it must not be clicked after
        // the controller is gone.
        _typedView->Listen([this] { ++Clicks; });
    }
    int Listens = 0, Clicks = 0;

private:
    Platform::Handle<View<N>> _typedView;
};

using GameView = View<1>;
using PauseView = View<2>;
using TipsView = View<3>;
using Game = Controller<1>;
using Pause = Controller<2>;
using Tips = Controller<3>;

// A scene with a user-interface root, the three test screens bound as the composition root does.
struct Fixture {
    Platform::Clock clock;
    // Built from the clock, so the clock has to stay declared above it: members are constructed in
    // declaration order.
    Platform::Scene scene{clock};
    Platform::ComponentRegistry registry;
    std::shared_ptr<Platform::SceneLoader> loader;
    std::shared_ptr<Platform::GameObject> uiRoot;
    std::unique_ptr<Platform::Container> container = std::make_unique<Platform::Container>();

    explicit Fixture(std::function<void(Platform::Container&)> extraBindings = nullptr) {
        registry.Register<GameView>("GameView").Field("_tag", &GameView::_tag);
        registry.Register<PauseView>("PauseView");
        registry.Register<TipsView>("TipsView");
        loader = std::make_shared<Platform::SceneLoader>(registry);
        uiRoot = scene.CreateObject("Interface");
        // A distinctive layer lets a test see that a created view takes over the layer of its
        // root.
        uiRoot->SetLayer(5);

        auto& c = *container;
        c.Signals().DeclareSignal<Kestrel::Gui::NavigationSignal::OnBack>();
        c.Bind<Kestrel::Gui::PrefabsFactory>().FromMethod(
            [](Platform::Container& c) { return std::make_shared<Kestrel::Gui::PrefabsFactory>(c); });
        c.Bind<Kestrel::Gui::NavigationStackNoRoot>().FromNew();
        c.Bind<Kestrel::Gui::WindowManager>().FromMethod([](Platform::Container& c) {
            return std::make_shared<Kestrel::Gui::WindowManager>(c.Resolve<Kestrel::Gui::NavigationStackNoRoot>(),
                                                                 c.Resolve<Kestrel::Gui::PrefabsFactory>(),
                                                                 c.Signals());
        });
        Kestrel::Gui::BindView<GameView>(c, uiRoot, loader, Template("GameView", 7));
        Kestrel::Gui::BindView<PauseView>(c, uiRoot, loader, Template("PauseView"));
        Kestrel::Gui::BindView<TipsView>(c, uiRoot, loader, Template("TipsView"));
        Kestrel::Gui::BindConstructed<Game, GameView>(c);
        Kestrel::Gui::BindConstructed<Pause, PauseView>(c);
        Kestrel::Gui::BindConstructed<Tips, TipsView>(c);
        // Runs after the standard bindings and before Build, so a test's additions are part of the
        // same build.
        if (extraBindings) extraBindings(c);
        c.Build();
    }
    ~Fixture() {
        // The container goes first, while the scene objects its controllers and managers refer to
        // still exist.
        container.reset();
        // Walks a copy of the root list, because destroying a root removes it from the list being
        // read.
        for (auto r : std::vector<std::shared_ptr<Platform::GameObject>>(scene.Roots())) scene.DestroyImmediate(*r);
    }

    // A negative tag leaves the key out: Template("GameView", 7) writes "_tag": 7,
    // Template("PauseView") writes the type alone.
    static std::shared_ptr<const Platform::SceneTemplate> Template(const std::string& type, int tag = -1) {
        nlohmann::json comp = {{"type", type}};
        if (tag >= 0) comp["_tag"] = tag;
        // Authored somewhere else in the canvas: the factory must still place it at the root's origin.
        return Platform::SceneLoader::FromJson(type + ".json", {{"name", type},
                                                                {"position", {40, -20, 0}},
                                                                {"rotation", 30},
                                                                {"scale", 2},
                                                                {"components", {comp}}});
    }

    Kestrel::Gui::WindowManager& Windows() { return *container->Resolve<Kestrel::Gui::WindowManager>(); }
    Kestrel::Gui::NavigationStackNoRoot& Stack() { return *container->Resolve<Kestrel::Gui::NavigationStackNoRoot>(); }
    template <class T>
    T& Get() {
        return *container->Resolve<T>();
    }
    void Back() { container->Signals().Fire<Kestrel::Gui::NavigationSignal::OnBack>(); }
    // Views present under the root, whatever their type.
    int ViewCount() const { return static_cast<int>(uiRoot->Children().size()); }
};

} // namespace GuiTest
