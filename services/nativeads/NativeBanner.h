#pragma once
#include <functional>
#include <memory>
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"
#include "services/nativeads/NativeAdvertise.h"

namespace Kestrel::NativeAdvertising {

// A parent that arranges its children and must do it again when one goes.
class IRelayout {
public:
    virtual ~IRelayout() = default;
    virtual void Reposition() = 0;
};

// Shows one native ad: title, description and picture; a tap on its object reports the click.
// Without a native-ad SDK it removes itself.
class NativeBanner : public Platform::Component {
public:
    void Start() override;
    void Update() override;

    Platform::Handle<Platform::UiImage> _image;
    Platform::Handle<Platform::UiLabel> _title, _description;

    const std::shared_ptr<NativeAdvertise>& Advertise() const { return _advertise; }

private:
    void OnData(const NativeAdvertiseData& data);
    void OnTexture(const std::shared_ptr<Platform::Sprite>& texture);
    void OnFailed();

    std::shared_ptr<NativeAdvertise> _advertise;
    std::function<bool()> _load;
    bool _failed = false;
};

// Shows authored ad data without the SDK: `_json` is the text of the ads' array, read as
// {"List": <text>}; the first entry's picture goes on the sprite renderer.
class NativeAdvertiseTest : public Platform::Component {
public:
    void Start() override;
    void Update() override;

    std::string _json;
    Platform::Handle<Platform::SpriteRenderer> _renderer;

    const NativeAdvertiseDataList& Data() const { return _data; }

private:
    NativeAdvertiseDataList _data;
    std::unique_ptr<FilesCache::FileLoader> _loader;
    std::function<bool()> _load;
};

} // namespace Kestrel::NativeAdvertising
