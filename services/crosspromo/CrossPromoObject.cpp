/*
 * Fills one picture slot from the manager's entry at the slot's priority and opens that entry's
 * link on a click. Enabling the slot looks for the manager, at once or one frame later, and then
 * either uses the loaded manifest or subscribes to its arrival. OnJsonLoaded copies the link and
 * package and requests the picture, and Show reveals it once decoded.
 */
#include "services/crosspromo/CrossPromoObject.h"
#include "platform/log/Log.h"
#include "platform/net/UrlOpener.h"
#include "platform/scene/GameObject.h"

namespace FernwaySDK::CrossPromo {

void CrossPromoObject::TakeParts() {
    if (!picture) picture = GetComponent<Platform::SpriteRenderer>();
    if (!image) image = GetComponent<Platform::UiImage>();
    if (!button) button = gameObject().Self();
}

void CrossPromoObject::Start() {
    TakeParts();
    // A picture that arrived before Start is already showing and must stay visible; otherwise the
    // slot is hidden until Show.
    if (!Showing()) SetPictureVisible(false);
}

void CrossPromoObject::SetPictureVisible(bool visible) {
    if (auto p = picture.Lock()) p->SetEnabled(visible);
    if (auto i = image.Lock()) i->SetEnabled(visible);
}

bool CrossPromoObject::Showing() const {
    // When a sprite renderer exists it alone decides, and the UI image isn't asked.
    if (auto p = picture.Lock()) return p->Enabled() && p->GetSprite();
    if (auto i = image.Lock()) return i->Enabled() && i->GetSprite();
    return false;
}

void CrossPromoObject::OnEnable() {
    // Enabling can come before Start (the picture may even arrive first): the parts are taken now.
    TakeParts();
    // A manager made in the same frame may not have started yet: look again once, next frame.
    if (!CrossPromoManager::Instance()) {
        _waitForManager = true;
        return;
    }
    Attach();
}

void CrossPromoObject::Update() {
    if (!_waitForManager) return;
    _waitForManager = false;
    Attach();
}

void CrossPromoObject::Attach() {
    auto manager = CrossPromoManager::Instance().Lock();
    if (!manager) return;
    // A slot enabled after the manifest arrived has missed the event, so it reads the entries
    // directly.
    if (manager->IsLoaded()) {
        OnJsonLoaded();
        return;
    }
    auto self = Self<CrossPromoObject>();
    _subscription = manager->OnJsonLoaded.Subscribe([self] {
        if (auto s = self.Lock()) s->OnJsonLoaded();
    });
}

void CrossPromoObject::OnJsonLoaded() {
    auto manager = CrossPromoManager::Instance().Lock();
    if (!manager || priority < 0 || priority >= manager->GetCount()) return;
    const std::string url = manager->GetUrlImage(priority);
    _link = manager->GetLink(priority);
    _package = manager->GetPackage(priority);
    if (url.empty()) return;
    // Enabling the slot again can lead here twice; cancelling keeps an older answer from replacing
    // the newer picture.
    if (_request) _request->Cancel();
    auto self = Self<CrossPromoObject>();
    // The lambda's sprite parameter selects the picture overload of LoadingResource; a string
    // parameter would select the text one.
    _request = Downloader::Instance().LoadingResource(url, [self](std::shared_ptr<Platform::Sprite> sprite) {
        if (auto s = self.Lock()) s->Show(std::move(sprite));
    });
}

void CrossPromoObject::Show(std::shared_ptr<Platform::Sprite> sprite) {
    if (!sprite) return;
    if (auto p = picture.Lock()) p->SetSprite(sprite);
    if (auto i = image.Lock()) i->SetSprite(sprite);
    SetPictureVisible(true);
}

void CrossPromoObject::OnClick() {
    if (_link.empty()) return;
    Platform::UrlOpener::Open(_link);
}

void CrossPromoObject::OnDestroy() {
    if (_request) _request->Cancel();
    _subscription = {};
}

} // namespace FernwaySDK::CrossPromo
