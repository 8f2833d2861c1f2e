/*
 * Attaches one object to another and resets its local transform, so that the parent's placement
 * and layer apply to it.
 */
#include "shell/gui/Reparent.h"

namespace Kestrel::Gui {

void PlaceUnder(Platform::GameObject& child, Platform::GameObject& parent) {
    child.SetParent(&parent, false);
    child.SetLocalPosition({0, 0, 0});
    child.SetLocalEuler({0, 0, 0});
    child.SetLocalScale({1, 1, 1});
    child.SetLayer(parent.Layer());
}

} // namespace Kestrel::Gui
