/*
 * Puts a native ad on scene objects and drives its loading frame by frame. NativeBanner gets its
 * ad in Start, steps the load task in Update, and receives data, picture or failure through
 * callbacks; on failure it takes its object out of the scene. NativeAdvertiseTest runs the same
 * kind of step-wise load on ad data written by hand.
 */
#include "services/nativeads/NativeBanner.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Clickable.h"

namespace Kestrel::NativeAdvertising {

void NativeBanner::Start() {
    auto self = Self<NativeBanner>();
    // Wraps a member function so that it runs only while the banner can still be locked; a
    // callback arriving after the banner is gone does nothing.
    auto call = [self](auto member) {
        return [self, member](auto&&... args) {
            if (auto b = self.Lock()) ((*b).*member)(std::forward<decltype(args)>(args)...);
        };
    };
    try {
        _advertise = NativeAdvertise::Get(call(&NativeBanner::OnData), call(&NativeBanner::OnTexture),
                                          call(&NativeBanner::OnFailed));
    } catch (const std::logic_error& e) {
        // Get has already called OnFailed by the time it throws, so the banner is on its way out
        // and only the log entry is left to do.
        Platform::Log::Error(e.what());
        return;
    }
    auto click = gameObject().GetComponent<Platform::Clickable>().Lock();
    if (!click) click = gameObject().AddComponent<Platform::Clickable>();
    click->SetOnClick([self] {
        if (auto b = self.Lock())
            if (b->_advertise) b->_advertise->Click();
    });
    _load = _advertise->Load();
}

void NativeBanner::Update() {
    // A finished task is dropped, so it is not run again on later frames.
    if (_load && _load()) _load = nullptr;
}

void NativeBanner::OnData(const NativeAdvertiseData& data) {
    if (auto t = _title.Lock()) t->SetText(data.title);
    if (auto d = _description.Lock()) d->SetText(data.description);
}

void NativeBanner::OnTexture(const std::shared_ptr<Platform::Sprite>& texture) {
    if (auto image = _image.Lock()) image->SetSprite(texture);
    // The view is reported when the picture arrives, not with the texts, so an ad whose picture
    // fails to decode is not counted as seen.
    if (_advertise) _advertise->ItVisible();
}

void NativeBanner::OnFailed() {
    if (_failed) return;
    _failed = true;
    _load = nullptr;
    // Gone from view now; the object itself goes at the end of the frame, as this may run inside its
    // own Start or Update.
    Platform::GameObject* parent = gameObject().Parent();
    gameObject().SetActive(false);
    scene().Destroy(gameObject());
    // The siblings are laid out again only after this object is inactive. IRelayout is unrelated
    // to Component, hence the cast to find the components that implement it.
    if (parent)
        for (auto& c : parent->GetComponents<Platform::Component>())
            if (auto comp = c.Lock())
                if (auto* grid = dynamic_cast<IRelayout*>(comp.get())) grid->Reposition();
}

void NativeAdvertiseTest::Start() {
    _data = NativeAdvertiseDataList::FromJson("{ \"List\": " + _json + "}");
    Platform::Log::Info("Data is loaded");
    // The callback below uses List[0] unchecked and relies on this test.
    if (_data.List.empty() || _data.List[0]->image.empty()) return;
    _loader = std::make_unique<FilesCache::FileLoader>(_data.List[0]->image, NativeAdvertise::ImageVersion);
    auto self = Self<NativeAdvertiseTest>();
    _loader->Callback = [self](const std::string& bytes) {
        auto t = self.Lock();
        if (!t) return;
        auto sprite = NativeAdvertise::Decode(bytes, "native/test");
        if (!sprite) return;
        t->_data.List[0]->Texture = sprite;
        if (auto r = t->_renderer.Lock()) r->SetSprite(sprite);
    };
    _load = _loader->Load();
}

void NativeAdvertiseTest::Update() {
    if (_load && _load()) _load = nullptr;
}

} // namespace Kestrel::NativeAdvertising
