#pragma once
#include <functional>
#include <memory>
#include <string>
#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "services/crosspromo/CrossPromo.h"

namespace FernwaySDK::CrossPromo {

// Downloads this application's promotion manifest once and orders its entries; the one live
// instance survives scene loads.
class CrossPromoManager : public Platform::Component {
public:
    // The live manager, none before one started (a weak handle: it reads as none once destroyed).
    static Platform::Handle<CrossPromoManager> Instance();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // folderPath + the application's identifier + "/manifest.json".
    std::string Url() const;
    // folderPath + identifier + "/" + picture + formatImage; empty when the entry has no picture of a
    // safe name (letters, digits, '-', '_', '.', no "..").
    std::string GetUrlImage(int number) const;
    std::string GetLink(int number) const;
    int GetCount() const;
    std::string GetTitle(int number) const;
    std::string GetDescription(int number) const;
    std::string GetPackage(int number) const;

    void OnLoadedJson(const std::string* json);
    bool IsLoaded() const { return isLoaded; }
    const std::shared_ptr<CrossPromo>& Promo() const { return _crossPromoArray; }

    std::string folderPath;            // the promotion folder's URL, ending with "/"
    std::string applicationIdentifier; // this application's identifier ("com.vaultry.game")
    std::string formatImage = ".png";
    Platform::Event<> OnJsonLoaded;
    bool isLoaded = false;

private:
    std::string FolderWithSlash() const;

    std::shared_ptr<CrossPromo> _crossPromoArray;
    std::shared_ptr<Platform::HttpRequest> _request;
    bool _isInstance = false;
    bool _requested = false;
};

} // namespace FernwaySDK::CrossPromo
