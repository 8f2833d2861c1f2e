#pragma once
#include <functional>
#include <memory>
#include "platform/scene/Handle.h"
#include "shell/gui/OpenSignal.h"

namespace Vaultry::Helpers {

// A button callback that fires an open-signal of a Transitions record; it holds the signal weakly,
// so a view's button never keeps a record alive.
template <class T>
std::function<void()> Fire(const std::shared_ptr<Kestrel::Gui::OpenSignal<T>>& signal) {
    std::weak_ptr<Kestrel::Gui::OpenSignal<T>> weak = signal;
    return [weak] {
        if (auto s = weak.lock()) s->Fire();
    };
}

// A switch callback over a sound or music player: switches its setting and returns whether it is
// now on (off when the player is gone).
template <class Player>
std::function<bool()> Toggle(const Platform::Handle<Player>& player) {
    return [player] {
        auto p = player.Lock();
        return p ? p->Toggle() : false;
    };
}

} // namespace Vaultry::Helpers
