/*
 * Draws a sprite, or a plain tinted fill, through the UI root into the object's rectangle. A
 * sprite is given directly or as a path, and a path is looked up late because the sprite source is
 * reached through the root. Path, sprite and looked-up flag change together, so a failed lookup is
 * neither repeated nor logged again in each frame.
 */
#include "platform/ui/UiImage.h"
#include "platform/assets/Sprite.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRoot.h"

namespace Platform {

void UiImage::SetSprite(std::shared_ptr<Sprite> sprite) {
    _sprite = std::move(sprite);
    _spritePath = _sprite ? _sprite->Path() : std::string();
    // Keeps Resolve() from searching by path and replacing the sprite given here.
    _lookedUp = true;
}

void UiImage::SetSprite(const std::string& path) {
    if (path == _spritePath) return;
    _spritePath = path;
    _sprite.reset();
    _lookedUp = false; // looked up when first needed, once
}

bool UiImage::Resolve(const UiRoot* root) {
    if (_lookedUp || _spritePath.empty()) return static_cast<bool>(_sprite);
    // The flag stays false without a root, so a later call under one still does the lookup.
    if (!root) return false;
    _lookedUp = true;
    _sprite = root->FindSprite(_spritePath);
    if (!_sprite) Log::Error("UI sprite '" + _spritePath + "' not found (on '" + gameObject().Path() + "')");
    return static_cast<bool>(_sprite);
}

const std::shared_ptr<Sprite>& UiImage::GetSprite() {
    if (!_lookedUp && !_spritePath.empty()) Resolve(gameObject().GetComponentInParent<UiRoot>().Get());
    return _sprite;
}

void UiImage::SetNativeSize() {
    auto& sprite = GetSprite();
    if (!sprite) return;
    auto rect = gameObject().GetComponent<RectTransform>();
    if (rect) rect->SetSize(sprite->Size());
}

void UiImage::Draw(const UiDrawContext& context, float groupAlpha) {
    auto rect = gameObject().GetComponent<RectTransform>();
    if (!rect) return;
    Resolve(&context.root);
    if (!_sprite && !_spritePath.empty()) return; // a sprite that is not there draws nothing
    UiRect local = rect->LocalRect();
    if (_sprite && _preserveAspect) {
        Vec2 natural = _sprite->Size();
        if (natural.x > 0 && natural.y > 0 && local.w > 0 && local.h > 0) {
            // The smaller ratio fits both sides: a 200 x 100 sprite in a 100 x 100 rectangle gets
            // k = 0.5 and is drawn 100 x 50.
            float k = std::min(local.w / natural.x, local.h / natural.y);
            Vec2 c = local.Center();
            local = {c.x - natural.x * k / 2, c.y - natural.y * k / 2, natural.x * k, natural.y * k};
        }
    }
    auto quad = context.root.ToScreenQuad(gameObject(), local);
    if (quad.rect.Empty()) return;
    Color tint = _color;
    tint.a *= groupAlpha;
    if (_sprite) context.canvas.DrawSprite(*_sprite, quad.rect, tint, quad.rotation, quad.flipX, quad.flipY);
    else context.canvas.FillRect(quad.rect, tint);
}

} // namespace Platform
