#pragma once
#include <memory>
#include <type_traits>
#include "platform/di/Container.h"
#include "shell/gui/Interfaces.h"

namespace Kestrel::Gui {

// Hands out the single controller instances of the container.
class PrefabsFactory {
public:
    explicit PrefabsFactory(Platform::Container& container) : _container(&container) {}

    // The single T, created on first use with its collaborators (its view included).
    template <class T>
    std::shared_ptr<IUx> Get() {
        static_assert(std::is_base_of_v<IUx, T>, "PrefabsFactory::Get<T>: T must be a controller");
        return std::static_pointer_cast<IUx>(_container->Resolve<T>());
    }

    // Hands an object to the container's late disposal (the open-signals use it).
    void AddLateDisposable(std::shared_ptr<Platform::ILateDisposable> d) { _container->AddLateDisposable(std::move(d)); }

private:
    Platform::Container* _container; // the container outlives everything it holds
};

} // namespace Kestrel::Gui
