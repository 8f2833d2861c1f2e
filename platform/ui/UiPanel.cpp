/*
 * Picks the clip region of a panel, turning the corner-based rectangle into centre and size when
 * none was set.
 */
#include "platform/ui/UiPanel.h"
#include "platform/scene/GameObject.h"

namespace Platform {

ClipRegion UiPanel::GetClipRegion() const {
    if (_hasClipRegion) return _clipRegion;
    if (auto rect = gameObject().GetComponent<RectTransform>()) {
        UiRect r = rect->LocalRect();
        Vec2 c = r.Center();
        return {c.x, c.y, r.w, r.h};
    }
    return {};
}

} // namespace Platform
