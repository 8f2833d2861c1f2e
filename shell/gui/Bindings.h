#pragma once
#include <memory>
#include <stdexcept>
#include <tuple>
#include "platform/core/TypeName.h"
#include "platform/di/Container.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Handle.h"
#include "platform/serial/SceneLoader.h"
#include "shell/gui/WindowsViewFactory.h"

namespace Kestrel::Gui {

// Registers the view type T: WindowsViewFactory<T> receives the template, and everybody else who
// asks for T receives the single view that factory instantiates on the first request.
template <class T>
void BindView(Platform::Container& container, Platform::Handle<Platform::GameObject> root,
              std::shared_ptr<const Platform::SceneLoader> loader,
              std::shared_ptr<const Platform::SceneTemplate> prefab) {
    container.Bind<WindowsViewFactory<T>>().FromMethod(
        [root, loader, prefab](Platform::Container& c) {
            return std::make_shared<WindowsViewFactory<T>>(root, c, loader, prefab);
        });
    container.Bind<T>().FromMethod([](Platform::Container& c) { return c.Resolve<WindowsViewFactory<T>>()->Create(); });
}

// Binds T to the first such component in the scene (inactive objects included), looked up when
// first needed; the scene must outlive the container and hold one.
template <class T>
void BindFromScene(Platform::Container& container, Platform::Scene& scene) {
    Platform::Scene* s = &scene;
    container.Bind<T>().FromMethod([s](Platform::Container&) {
        auto found = s->FindObjectOfType<T>(true).Lock();
        if (!found) throw std::logic_error("The game scene has no " + Platform::ShortTypeName(Platform::TypeName<T>()) + " component");
        return found;
    });
}

// Binds T as a single instance constructed from its resolved collaborators, in constructor order:
// BindConstructed<Ux::Menu, Ui::Menu, Ux::Menu::Transitions>(container) calls
// Ux::Menu(shared_ptr<Ui::Menu>, shared_ptr<Ux::Menu::Transitions>). Returns the binder for As<...>().
template <class T, class... Deps>
Platform::Binder<T> BindConstructed(Platform::Container& container) {
    auto binder = container.Bind<T>();
    binder.FromMethod([](Platform::Container& c) {
        // Braced initialisation resolves the collaborators left to right.
        std::tuple<std::shared_ptr<Deps>...> deps{c.Resolve<Deps>()...};
        return std::apply([](auto&... d) { return std::make_shared<T>(d...); }, deps);
    });
    return binder;
}

} // namespace Kestrel::Gui
