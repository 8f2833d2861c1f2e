/*
 * Classifies a screen by its side ratio and applies the 4:3 layout change that several views
 * share.
 */
#include "shell/screens/ScreenShape.h"
#include <algorithm>
#include "platform/scene/GameObject.h"
#include "platform/ui/UiRoot.h"

namespace Vaultry::Helpers {

bool IsScreen4x3(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    // Dividing longer by shorter ignores orientation: 2048x1536 and 1536x2048 both give 4:3 and
    // pass, while 1920x1080 gives 1.78 and fails.
    float ratio = static_cast<float>(std::max(width, height)) / static_cast<float>(std::min(width, height));
    return ratio >= 1.3333334f && ratio < 1.5625f;
}

bool IsScreen4x3(const Platform::GameObject& object) {
    auto root = object.GetComponentInParent<Platform::UiRoot>();
    return root && IsScreen4x3(root->ScreenWidth(), root->ScreenHeight());
}

} // namespace Vaultry::Helpers

namespace Vaultry::Helpers {

void SqueezeFor4x3(const Platform::Handle<Platform::UiImage>& background, const Platform::Handle<Platform::UiImage>& logo,
                   float logoDrop) {
    if (auto bg = background.Lock()) bg->gameObject().SetLocalScale({1, 0.8f, 1});
    if (auto l = logo.Lock()) {
        auto& g = l->gameObject();
        // Relative, so each call lowers the logo again; callers keep a flag to call this once.
        g.SetLocalPosition(g.LocalPosition() - Platform::Vec3{0, logoDrop, 0});
    }
}

} // namespace Vaultry::Helpers
