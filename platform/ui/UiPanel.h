#pragma once
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

// A rectangle in the panel's own space, in reference pixels, given by its centre and size.
struct ClipRegion {
    float centerX = 0, centerY = 0, width = 0, height = 0;
    constexpr bool operator==(const ClipRegion&) const = default;
};

// A panel whose children are drawn and hit only inside its clip region (a scrolling list, a
// window). Without an explicit region the panel's own rectangle clips.
class UiPanel : public Component {
public:
    bool Clipping() const { return _clipping; }
    void SetClipping(bool clipping) { _clipping = clipping; }

    // The region in effect (the explicit one, else the object's rectangle; empty without either).
    ClipRegion GetClipRegion() const;
    void SetClipRegion(ClipRegion region) {
        _clipRegion = region;
        _hasClipRegion = true;
    }
    bool HasClipRegion() const { return _hasClipRegion; }
    void ClearClipRegion() { _hasClipRegion = false; }

    UiRect ClipRect() const {
        ClipRegion r = GetClipRegion();
        return {r.centerX - r.width / 2, r.centerY - r.height / 2, r.width, r.height};
    }
    // A point in the panel's own space lies inside the region (always true without clipping).
    bool ContainsLocal(Vec2 p) const { return !_clipping || ClipRect().Contains(p); }

    bool _clipping = true;
    bool _hasClipRegion = false;
    ClipRegion _clipRegion;
};

} // namespace Platform
