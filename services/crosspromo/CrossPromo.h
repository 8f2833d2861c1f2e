#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "platform/assets/Sprite.h"
#include "platform/net/Http.h"

namespace FernwaySDK::CrossPromo {

struct CrossPromoItem {
    std::string package;     // the application's package id
    std::string picture;     // image name without extension
    std::string link;        // store link
    bool enabled = false;
    std::string title, description;
};

struct CrossPromoArray {
    std::vector<CrossPromoItem> apps;
    static constexpr size_t kMaxApps = 256;
    // The manifest: {"apps": [...]}. Text that is not such a manifest reads as no apps; fields of the
    // wrong kind read as their defaults; entries past kMaxApps are ignored. Never throws.
    static CrossPromoArray FromJson(const std::string& text);
};

// The manifest's entries in the order they are shown.
class CrossPromo {
public:
    CrossPromo() = default;
    explicit CrossPromo(const CrossPromoArray& array) : apps(array.apps) {}

    std::vector<CrossPromoItem> apps;

    // Fisher-Yates; the generator is seeded from the clock unless a seed is given.
    void Shuffle(std::optional<std::uint64_t> seed = std::nullopt);
    // Moves the entries that are disabled or installed on the device to the end, in the order met.
    void DeleteExcess();
    int GetLength() const { return static_cast<int>(apps.size()); }
    bool IsEnabled(int number) const { return Valid(number) && apps[number].enabled; }
    // Whether the device can launch the package (asked of the phone's package manager).
    static bool IsAppInstalled(const std::string& bundleID);
    // Replaces the installed check (tests); empty restores the phone's.
    static void SetInstalledCheck(std::function<bool(const std::string&)> check);

    std::string GetPackage(int number) const { return Valid(number) ? apps[number].package : std::string(); }
    std::string GetPicture(int number) const { return Valid(number) ? apps[number].picture : std::string(); }
    std::string GetLink(int number) const { return Valid(number) ? apps[number].link : std::string(); }
    std::string GetTitle(int number) const { return Valid(number) ? apps[number].title : std::string(); }
    std::string GetDescription(int number) const { return Valid(number) ? apps[number].description : std::string(); }

private:
    bool Valid(int number) const { return number >= 0 && number < GetLength(); }
};

// The last manifest read (one per run, made on first use).
class JsonParcer {
public:
    static JsonParcer& Instance();
    std::shared_ptr<CrossPromo> crossPromo;
};

// Fetches resources for the promotion. On an error nothing is called.
class Downloader {
public:
    using ImageDecoder = std::function<std::shared_ptr<Platform::Sprite>(const std::string& bytes, const std::string& name)>;

    static Downloader& Instance();
    // The network and the picture decoder it uses; without a network every load fails silently.
    void Configure(std::shared_ptr<Platform::Http> http, ImageDecoder decoder);
    void Reset();

    // onText with the body, or nothing on an error. The request is returned so a caller can cancel it.
    std::shared_ptr<Platform::HttpRequest> LoadingResource(const std::string& url,
                                                          std::function<void(const std::string&)> onText);
    // onTexture with the decoded picture, or nothing on an error or when the bytes are no picture.
    std::shared_ptr<Platform::HttpRequest> LoadingResource(const std::string& url,
                                                          std::function<void(std::shared_ptr<Platform::Sprite>)> onTexture);

private:
    std::shared_ptr<Platform::Http> _http;
    ImageDecoder _decoder;
};

} // namespace FernwaySDK::CrossPromo
