#pragma once
#include <functional>
#include <memory>
#include <string>
#include "services/filecache/FileLoader.h"
#include "services/nativeads/NativeSdk.h"

namespace Kestrel::NativeAdvertising {

// One displayed native ad: its data from the SDK's cache, its picture through the file cache.
class NativeAdvertise : public std::enable_shared_from_this<NativeAdvertise> {
public:
    using OnData = std::function<void(const NativeAdvertiseData&)>;
    using OnTexture = std::function<void(const std::shared_ptr<Platform::Sprite>&)>;
    using OnFailed = std::function<void()>;
    // Turns downloaded bytes into a picture; none when they are not one.
    using ImageDecoder = std::function<std::shared_ptr<Platform::Sprite>(const std::string& bytes, const std::string& name)>;

    static constexpr int ImageVersion = 0;
    static constexpr std::int64_t ImageLifetime = 3600;

    // Sets up the SDK wrapper (once per run); the decoder makes pictures of downloaded images.
    static void Initialize(ImageDecoder decoder = {}, std::shared_ptr<NativeSdk> sdk = {});
    static bool IsInitialized();
    static bool IsAvailable();
    // A new ad holding the callbacks. Without an initialised SDK: onFailed, then std::logic_error
    // "NativeSdk is not initialized!".
    static std::shared_ptr<NativeAdvertise> Get(OnData onData, OnTexture onTexture, OnFailed onFailed);
    // Forgets the SDK wrapper (tests; a restart in-process).
    static void Shutdown();
    static std::shared_ptr<NativeSdk> Sdk();
    // Through the decoder given to Initialize; none without one or when the bytes are no picture.
    static std::shared_ptr<Platform::Sprite> Decode(const std::string& bytes, const std::string& name);

    // A step-wise task: run it once per frame until it returns true.
    std::function<bool()> Load();
    void OnLoad(const std::string& bytes);
    void Click();
    void ItVisible();
    const std::shared_ptr<NativeAdvertiseData>& Data() const { return _data; }

private:
    NativeAdvertise(OnData onData, OnTexture onTexture, OnFailed onFailed)
        : _onData(std::move(onData)), _onTexture(std::move(onTexture)), _onFailed(std::move(onFailed)) {}

    OnData _onData;
    OnTexture _onTexture;
    OnFailed _onFailed;
    std::unique_ptr<FilesCache::FileLoader> _fileLoader;
    std::shared_ptr<NativeAdvertiseData> _data;
};

} // namespace Kestrel::NativeAdvertising
