/*
 * Turns a size and pivot into a rectangle around the object's origin, and back. A stretched size
 * is read through the parent at each call.
 */
#include "platform/ui/RectTransform.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiRoot.h"

namespace Platform {

Vec2 RectTransform::Size() const {
    if (!_stretch) return _size;
    GameObject* parent = gameObject().Parent();
    if (!parent) return _size;
    if (auto root = parent->GetComponent<UiRoot>()) return root->CanvasSize();
    if (auto rect = parent->GetComponent<RectTransform>()) return rect->Size();
    return _size;
}

UiRect RectTransform::LocalRect() const {
    Vec2 s = Size();
    return {-_pivot.x * s.x, -_pivot.y * s.y, s.x, s.y};
}

void RectTransform::SetLocalRect(float left, float bottom, float width, float height) {
    _size = {width, height};
    // Left -50 with width 200 gives pivot 0.25; a zero side has no ratio, so its pivot is the
    // centre.
    _pivot = {width != 0 ? -left / width : 0.5f, height != 0 ? -bottom / height : 0.5f};
}

} // namespace Platform
