#pragma once
#include "platform/scene/GameObject.h"

namespace Kestrel::Gui {

// Makes child a child of parent placed at the parent's origin: local position (0, 0, 0), no rotation,
// scale 1, and the parent's layer.
void PlaceUnder(Platform::GameObject& child, Platform::GameObject& parent);

} // namespace Kestrel::Gui
