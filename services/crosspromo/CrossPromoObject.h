#pragma once
#include <memory>
#include <string>
#include "platform/core/Event.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiImage.h"
#include "services/crosspromo/CrossPromoManager.h"

namespace FernwaySDK::CrossPromo {

// A picture slot showing the manifest's entry at `priority`; a tap opens its store link (https or a
// store's own scheme only, through the system's URL opener).
class CrossPromoObject : public Platform::Component {
public:
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    void OnJsonLoaded();
    void OnClick();

    int priority = 0;
    // The picture: a sprite renderer in the room, or a UI image, on this object.
    Platform::Handle<Platform::SpriteRenderer> picture;
    Platform::Handle<Platform::UiImage> image;
    Platform::Handle<Platform::GameObject> button;

    const std::string& Link() const { return _link; }
    const std::string& Package() const { return _package; }
    bool Showing() const;

private:
    void Attach();
    void TakeParts();
    void Show(std::shared_ptr<Platform::Sprite> sprite);
    void SetPictureVisible(bool visible);

    std::string _link, _package;
    Platform::ScopedConnection _subscription;
    std::shared_ptr<Platform::HttpRequest> _request;
    bool _waitForManager = false;
};

} // namespace FernwaySDK::CrossPromo
