#pragma once
#include <memory>
#include "platform/scene/Handle.h"
#include "platform/serial/SceneLoader.h"
#include "platform/ui/UiRoot.h"
#include "shell/installers/VaultrySettings.h"

namespace Platform {
class Container;
class Scene;
} // namespace Platform

namespace Vaultry::Installers {

// The game scene's installer: signals, then services, then views, then controllers, then the
// entry point that opens the main menu when the container is built.
class VaultryInstaller {
public:
    VaultryInstaller(std::shared_ptr<Windows> windows, Platform::Handle<Platform::UiRoot> interface,
                     std::shared_ptr<const Platform::SceneLoader> loader, Platform::Scene& scene);
    void InstallBindings(Platform::Container& container) const;

    std::shared_ptr<Windows> _windows;
    Platform::Handle<Platform::UiRoot> _interface;

private:
    void InstallSignals(Platform::Container& c) const;
    void InstallServices(Platform::Container& c) const;
    void InstallViews(Platform::Container& c) const;
    void InstallControllers(Platform::Container& c) const;

    std::shared_ptr<const Platform::SceneLoader> _loader;
    Platform::Scene& _scene;
};

} // namespace Vaultry::Installers
