#include "platform/ui/Clickable.h"

namespace Platform {

void Clickable::Click() {
    if (!_interactable || !_onClick || !IsActiveAndEnabled()) return;
    auto handler = _onClick; // the handler may rebind or clear itself
    handler();
}

} // namespace Platform
