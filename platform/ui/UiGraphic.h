#pragma once
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace Platform {

class Assets;
class Fonts;
class RectTransform;
class UiCanvas;
class UiRoot;

// What a graphic needs while the UI root draws it.
struct UiDrawContext {
    UiCanvas& canvas;
    const UiRoot& root;
    Fonts* fonts; // none if no font could be opened
};

// Something a UI object shows inside its rectangle (an image, a label). Its colour (alpha
// included) is multiplied by the alphas of the UI groups above it; Tweens::ColorTo and FadeTo
// work on it directly. A raycast target is hit by the pointer and blocks what lies beneath.
class UiGraphic : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color c) { _color = c; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool v) { _raycastTarget = v; }

    // Draws with the given alpha of the groups above (already checked to be above 0).
    virtual void Draw(const UiDrawContext& context, float groupAlpha) = 0;

    Color _color{1, 1, 1, 1};
    bool _raycastTarget = true;
};

} // namespace Platform
