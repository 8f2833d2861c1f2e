#pragma once
#include <memory>
#include "platform/di/Container.h"
#include "shell/gui/WindowManager.h"

namespace Common {

// The entry point: opens the controller T as the first window.
template <class T>
class CodePoint {
public:
    void Enter(Kestrel::Gui::WindowManager& windowManager) { windowManager.Window<T>()->Fire(); }
};

// Registers CodePoint<T> as a single instance created (and entered) when the container is built.
template <class T>
void BindCodePoint(Platform::Container& container) {
    container.Bind<CodePoint<T>>()
        .FromMethod([](Platform::Container& c) {
            auto point = std::make_shared<CodePoint<T>>();
            point->Enter(*c.Resolve<Kestrel::Gui::WindowManager>());
            return point;
        })
        .NonLazy();
}

} // namespace Common
