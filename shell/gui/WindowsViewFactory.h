#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include "platform/core/TypeName.h"
#include "platform/di/Container.h"
#include "platform/scene/Scene.h"
#include "platform/serial/SceneLoader.h"
#include "shell/gui/Reparent.h"

namespace Kestrel::Gui {

// The container's factory for the view type T: instantiates the view template with injection,
// under the user-interface root.
template <class T>
class WindowsViewFactory {
public:
    WindowsViewFactory(Platform::Handle<Platform::GameObject> root, Platform::Container& container,
                       std::shared_ptr<const Platform::SceneLoader> loader,
                       std::shared_ptr<const Platform::SceneTemplate> prefab)
        : _root(std::move(root)), _container(&container), _loader(std::move(loader)), _prefab(std::move(prefab)) {
        if (!_loader || !_prefab)
            throw std::invalid_argument("WindowsViewFactory<" + Platform::TypeName<T>() +
                                        "> needs a scene loader and a view template");
    }

    // A new instance of the template, placed at the root's origin with the root's layer.
    std::shared_ptr<T> Create() {
        auto root = _root.Lock();
        if (!root)
            throw std::logic_error("Cannot create view '" + Platform::TypeName<T>() +
                                   "': the user-interface root is gone");
        auto object = _loader->Instantiate(root->scene(), *_prefab, root.get(), _container);
        PlaceUnder(*object, *root);
        auto view = object->template GetComponent<T>().Lock();
        if (!view) {
            root->scene().DestroyImmediate(*object);
            throw std::logic_error("View template '" + Platform::TemplateFile(*_prefab) + "' has no " + Platform::TypeName<T>() +
                                   " component on its root object");
        }
        return view;
    }

    const Platform::SceneTemplate& Template() const { return *_prefab; }

private:
    Platform::Handle<Platform::GameObject> _root;
    Platform::Container* _container; // the container outlives what it creates
    std::shared_ptr<const Platform::SceneLoader> _loader;
    std::shared_ptr<const Platform::SceneTemplate> _prefab;
};

} // namespace Kestrel::Gui
