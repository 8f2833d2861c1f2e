/*
 * Serves native ads to callers that supply callbacks. Initialize must come first, since it sets
 * the SDK wrapper and the decoder that the ads share. Get then makes an ad, and the task from Load
 * takes data from the SDK. A missing picture is fetched through the file cache and reaches OnLoad,
 * which decodes it and keeps it in the ad's data. Click and ItVisible mark that data and report to
 * the SDK.
 */
#include "services/nativeads/NativeAdvertise.h"
#include <stdexcept>
#include "platform/log/Log.h"

namespace Kestrel::NativeAdvertising {

namespace {
std::shared_ptr<NativeSdk> gSdk;
NativeAdvertise::ImageDecoder gDecoder;
} // namespace

void NativeAdvertise::Initialize(ImageDecoder decoder, std::shared_ptr<NativeSdk> sdk) {
    gDecoder = std::move(decoder);
    gSdk = sdk ? std::move(sdk) : std::make_shared<NativeSdk>();
    gSdk->Initialize();
}

// More than a query: while the SDK says no, NativeSdk::IsInitialized sends it another refresh
// request.
bool NativeAdvertise::IsInitialized() { return gSdk && gSdk->IsInitialized(); }
bool NativeAdvertise::IsAvailable() { return gSdk && gSdk->IsAvailable(); }
std::shared_ptr<NativeSdk> NativeAdvertise::Sdk() { return gSdk; }

std::shared_ptr<Platform::Sprite> NativeAdvertise::Decode(const std::string& bytes, const std::string& name) {
    return gDecoder ? gDecoder(bytes, name) : nullptr;
}

void NativeAdvertise::Shutdown() {
    gSdk.reset();
    gDecoder = nullptr;
}

std::shared_ptr<NativeAdvertise> NativeAdvertise::Get(OnData onData, OnTexture onTexture, OnFailed onFailed) {
    if (!IsInitialized()) {
        if (onFailed) onFailed();
        throw std::logic_error("NativeSdk is not initialized!");
    }
    return std::shared_ptr<NativeAdvertise>(new NativeAdvertise(std::move(onData), std::move(onTexture), std::move(onFailed)));
}

std::function<bool()> NativeAdvertise::Load() {
    std::weak_ptr<NativeAdvertise> weak = weak_from_this();
    auto wait = std::make_shared<std::function<bool()>>();
    // The ad is held weakly, so a task that outlives its ad just reports itself finished. The
    // loader's task sits behind a shared pointer, so copies of this function continue the same
    // download.
    return [weak, wait]() -> bool {
        auto self = weak.lock();
        if (!self) return true;
        if (*wait) return (*wait)();
        self->_data = gSdk ? gSdk->Get() : nullptr;
        if (!self->_data) {
            if (self->_onFailed) self->_onFailed();
            return true;
        }
        // The SDK's rotation can hand out the same data object again, and a picture decoded
        // earlier is then already in it.
        if (!self->_data->Texture) {
            self->_fileLoader = std::make_unique<FilesCache::FileLoader>(self->_data->image, ImageVersion);
            self->_fileLoader->Item()->Lifetime = ImageLifetime;
            self->_fileLoader->Callback = [weak](const std::string& bytes) {
                if (auto s = weak.lock()) s->OnLoad(bytes);
            };
            if (self->_onData) self->_onData(*self->_data);
            *wait = self->_fileLoader->Load();
            return (*wait)();
        }
        if (self->_onData) self->_onData(*self->_data);
        if (self->_onTexture) self->_onTexture(self->_data->Texture);
        return true;
    };
}

void NativeAdvertise::OnLoad(const std::string& bytes) {
    if (!_data || !gDecoder) return;
    auto sprite = gDecoder(bytes, "native/" + std::to_string(_data->Id));
    if (!sprite) {
        Platform::Log::Warning("Native ad: the picture of '" + _data->title + "' is not an image");
        // Not kept: the next load fetches it again instead of serving the same bytes for an hour.
        if (_fileLoader) _fileLoader->Discard();
        return;
    }
    _data->Texture = sprite;
    if (_onTexture) _onTexture(sprite);
}

void NativeAdvertise::Click() {
    if (!_data || !gSdk) return;
    // This mark makes NativeSdk::Get drop the ad instead of rotating it again.
    _data->Clicked = true;
    gSdk->Click(_data->Id);
}

void NativeAdvertise::ItVisible() {
    // The flag lives in the shared data, so a fetched ad shown several times is reported once.
    if (!_data || !gSdk || _data->Visible) return;
    _data->Visible = true;
    gSdk->ItVisible(_data->Id);
}

} // namespace Kestrel::NativeAdvertising
