#pragma once
#include <functional>
#include "platform/scene/Component.h"
#include "shell/gui/Interfaces.h"

namespace Kestrel::Gui {

// The base of every view: a scene component under the user-interface root. Concrete views add a
// non-virtual Listen(...) taking the callbacks their controller supplies, and override Unlisten()
// to drop exactly those callbacks.
class Prefab : public Platform::Component, public IPrefab, public IUi {
public:
    void Attach(Platform::GameObject& parent) override;
    void Detach() override;
    // Activates the view's object, then calls onComplete.
    void Show(std::function<void()> onComplete = nullptr) override;
    // Deactivates the view's object, then calls onComplete.
    void Hide(std::function<void()> onComplete = nullptr) override;
    void Unload() override;
    void Unlisten() override = 0;
};

} // namespace Kestrel::Gui
