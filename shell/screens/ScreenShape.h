#pragma once
#include "platform/scene/Handle.h"
#include "platform/ui/UiImage.h"

namespace Platform {
class GameObject;
}

namespace Vaultry::Helpers {

// A 4:3 screen: longer side / shorter side in [1.3333334, 1.5625). Tablets and old phones; the views
// tighten their layout on it.
bool IsScreen4x3(int width, int height);
// Whether the screen of the user-interface root above object is 4:3 (false without a root).
bool IsScreen4x3(const Platform::GameObject& object);

// The 4:3 layout of the menu, pause and options views: the background's local scale becomes
// (1, 0.8, 1) and the logo moves down by logoDrop units.
void SqueezeFor4x3(const Platform::Handle<Platform::UiImage>& background, const Platform::Handle<Platform::UiImage>& logo,
                   float logoDrop);

} // namespace Vaultry::Helpers
