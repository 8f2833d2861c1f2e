#pragma once
#include <memory>
#include <string>
#include "platform/ui/UiGraphic.h"

namespace Platform {

class Sprite;

// A sprite drawn into the object's rectangle, tinted by its colour. Without a sprite (and no
// sprite path) it fills the rectangle with its colour: backdrops, fades.
class UiImage : public UiGraphic {
public:
    const std::shared_ptr<Sprite>& GetSprite();
    void SetSprite(std::shared_ptr<Sprite> sprite);
    // By resource path through the UI root's sprite source ("UI/button_wide"), looked up once when
    // first needed (GetSprite, SetNativeSize, drawing under a root). Setting the current path again
    // does nothing; an unknown path leaves the image empty and logs an error.
    void SetSprite(const std::string& path);
    const std::string& SpritePath() const { return _spritePath; }

    // Keep the sprite's width-to-height ratio: the picture is fitted, centred, inside the rectangle.
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool v) { _preserveAspect = v; }
    // The rectangle takes the sprite's natural size in reference pixels.
    void SetNativeSize();

    void Draw(const UiDrawContext& context, float groupAlpha) override;

    bool _preserveAspect = false;

private:
    bool Resolve(const UiRoot* root);

    std::string _spritePath;
    std::shared_ptr<Sprite> _sprite;
    bool _lookedUp = false;
};

} // namespace Platform
