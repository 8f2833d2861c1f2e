#pragma once
#include "locks/widgets/Button.h"

namespace Vaultry::Widgets {

// A button that reacts at once: a press invokes the callback.
class PushButton : public Button {
public:
    void Click() override { OnComplete(); }

    // "PushButton": takes "Widgets.Button" first.
    static void RegisterType(Platform::ComponentRegistry& registry);
};

} // namespace Vaultry::Widgets
